// The report and raw data texts (UTF-8, CR LF line ends) as the panes
// show them: UTF-16 with LF line ends.
#pragma once

#include <QChar>
#include <QString>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace korvel {

class Report;

// A report or raw data text (CR LF line ends) as a pane shows it.
QString paneText(const std::string& text);
QString paneText(const Report& report);
// The text of `chunks` (each ending with a whole line), `bytes` in all.
QString paneText(const std::deque<std::string>& chunks, std::size_t bytes);

// Writes the UTF-8 `bytes` at `out` as UTF-16 with each CR LF as LF and
// returns the end; at most one UTF-16 unit per byte, so `out` must have
// room for bytes.size() units. A CR LF split between two calls is not
// joined: give whole lines.
QChar* appendPaneText(QChar* out, std::string_view bytes);

}  // namespace korvel
