/*
 * Builds ReportText values and reads them back: blocks sit in one shared immutable holder and are
 * turned into pane text on each pane() call, while a pane text is returned unchanged.
 */
#include "ui/report_text.h"

#include <utility>

#include "ui/pane_text.h"

namespace korvel {

ReportText ReportText::fromPane(const QString& text) {
    ReportText r;
    r.pane_ = text;
    return r;
}

ReportText ReportText::fromBlocks(std::deque<std::string> blocks, std::size_t bytes) {
    ReportText r;
    // With zero bytes nothing is kept, so isEmpty() stays true.
    if (bytes > 0) r.blocks_ = std::make_shared<const Blocks>(Blocks{std::move(blocks), bytes});
    return r;
}

bool ReportText::isEmpty() const { return blocks_ == nullptr && pane_.isEmpty(); }

QString ReportText::pane() const {
    return blocks_ ? paneText(blocks_->blocks, blocks_->bytes) : pane_;
}

std::vector<std::string> ReportText::utf8() const {
    if (blocks_) return {blocks_->blocks.begin(), blocks_->blocks.end()};
    if (pane_.isEmpty()) return {};
    return {pane_.toStdString()};
}

}  // namespace korvel
