// Texts of the computation command and of the raw data reader.
#pragma once

#include <QString>
#include <string>

namespace korvel {

class Report;

// A report or raw data text (CR LF line ends) as a pane shows it.
QString paneText(const std::string& text);
QString paneText(const Report& report);

}  // namespace korvel
