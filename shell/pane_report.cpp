#include "shell/pane_report.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>
#include <chrono>
#include <utility>

#include "ui/pane_text.h"

namespace korvel {

PaneReport::PaneReport(QFont font, std::size_t maxBytes)
    : font_(std::move(font)), maxBytes_(maxBytes), target_(QThread::currentThread()) {}

PaneReport::~PaneReport() { stop(); }

void PaneReport::display(std::string_view line) {
    const std::size_t add = line.size() + 2;
    requireReportRoom(size_, add, lines_, maxBytes_);
    if (block_.capacity() < kBlockBytes) block_.reserve(kBlockBytes + 4096);
    block_.append(line);
    block_.append("\r\n", 2);
    size_ += add;
    ++lines_;
    if (block_.size() >= kBlockBytes) post();
}

// Hands the lines written so far to the second thread. The block stays in
// blocks_, unchanged, until the sink ends: the thread reads it in place.
void PaneReport::post() {
    if (block_.empty()) return;
    blocks_.push_back(std::exchange(block_, std::string()));
    if (!worker_.joinable()) worker_ = std::thread([this] { build(); });
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(&blocks_.back());
    }
    changed_.notify_one();
}

// The second thread: each block becomes pane text, appended to the
// document. The document's layout is set at the end, and every block's
// layout object made here: the pane's first layout pass then only clears
// them instead of making 200,000 of them.
void PaneReport::build() {
    try {
        auto document = std::make_unique<QTextDocument>();
        document->setUndoRedoEnabled(false);
        document->setDefaultFont(font_);
        QTextCursor cursor(document.get());
        QString piece;  // one buffer for every block: the document copies it
        for (;;) {
            const std::string* block = nullptr;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return cancelled_ || ended_ || !queue_.empty(); });
                if (cancelled_) return;
                if (queue_.empty()) break;
                block = queue_.front();
                queue_.pop_front();
            }
            piece.resize(static_cast<qsizetype>(block->size()));
            piece.truncate(appendPaneText(piece.data(), *block) - piece.constData());
            cursor.insertText(piece);
        }
        document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) b.layout();
        document->setUndoRedoEnabled(true);
        document->moveToThread(target_);
        const std::lock_guard lock(mutex_);
        shown_.document = std::move(document);
    } catch (...) {
        const std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        built_ = true;
    }
    changed_.notify_all();
}

PaneReport::Shown PaneReport::finish(const std::function<void()>& whileWaiting) {
    post();
    if (!worker_.joinable()) worker_ = std::thread([this] { build(); });  // an empty report
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    changed_.notify_all();
    {
        std::unique_lock lock(mutex_);
        while (!built_) {
            changed_.wait_for(lock, std::chrono::milliseconds(20));
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
    }
    worker_.join();
    Shown shown = std::move(shown_);
    shown.text = ReportText::fromBlocks(std::exchange(blocks_, {}), size_);
    const std::exception_ptr failure = std::exchange(failure_, nullptr);
    discard();
    if (failure) std::rethrow_exception(failure);
    return shown;
}

void PaneReport::stop() {
    if (worker_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
    queue_.clear();
    ended_ = cancelled_ = built_ = false;
}

void PaneReport::discard() {
    stop();
    shown_ = Shown{};
    failure_ = nullptr;
    std::string().swap(block_);
    std::deque<std::string>().swap(blocks_);
    size_ = 0;
    lines_ = 0;
}

}  // namespace korvel
