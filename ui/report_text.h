// A report kept aside for the panes that show it later, the printer, the
// saved file and the calculation sheet: either its UTF-8 blocks as the
// computation wrote them (CR LF line ends), turned into pane text only when
// asked, or a pane text. Copies share the text.
#pragma once

#include <QString>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace korvel {

class ReportText {
  public:
    ReportText() = default;
    static ReportText fromPane(const QString& text);
    // `blocks` each end with a whole line; `bytes` is their size in all.
    static ReportText fromBlocks(std::deque<std::string> blocks, std::size_t bytes);

    bool isEmpty() const;
    // The text as a pane shows it (LF line ends).
    QString pane() const;
    // The text in UTF-8 pieces that each end with a whole line.
    std::vector<std::string> utf8() const;

  private:
    struct Blocks {
        std::deque<std::string> blocks;
        std::size_t bytes = 0;
    };
    std::shared_ptr<const Blocks> blocks_;
    QString pane_;
};

}  // namespace korvel
