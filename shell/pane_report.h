// The report as the window takes it: while the computation writes its
// lines, a second thread turns each full block of them into the pane's
// text and appends it to a text document laid out for Tsend1. When the
// computation ends, the document is nearly ready, and the pane only has to
// take it; filling the pane with the whole text afterwards would cost as
// much again as the computation and the text together.
#pragma once

#include <QFont>
#include <QString>
#include <QTextDocument>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "report/report.h"
#include "report/report_sink.h"
#include "ui/report_text.h"

class QThread;

namespace korvel {

class PaneReport : public ReportSink {
  public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    // The document takes `font` as its default font; a report longer than
    // `maxBytes` fails the computation as the window's report always has.
    explicit PaneReport(QFont font, std::size_t maxBytes = Report::kMaxBytes);
    ~PaneReport() override;
    PaneReport(const PaneReport&) = delete;
    PaneReport& operator=(const PaneReport&) = delete;

    void display(std::string_view line) override;
    void discard() override;
    std::size_t lineCount() const override { return lines_; }

    struct Shown {
        // The report's text document, owned by the calling thread, with a
        // plain-text layout whose blocks already have their layout objects.
        std::unique_ptr<QTextDocument> document;
        ReportText text;  // the same text, for the panes that keep it aside
    };
    // Ends the report and waits for its document, calling `whileWaiting`
    // every few milliseconds (to keep the windows painted). Rethrows what
    // failed on the second thread. The sink is empty afterwards.
    Shown finish(const std::function<void()>& whileWaiting);

  private:
    void post();
    void build();
    void stop();

    QFont font_;
    std::size_t maxBytes_;
    std::size_t size_ = 0;
    std::size_t lines_ = 0;
    std::string block_;               // the lines not yet handed over
    std::deque<std::string> blocks_;  // those handed over (a deque keeps them in place)
    QThread* target_;                 // the thread that takes the document

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<const std::string*> queue_;  // blocks waiting for the second thread
    bool ended_ = false;                    // no more blocks will come
    bool cancelled_ = false;                // the document is not wanted
    bool built_ = false;                    // the second thread is done
    Shown shown_;
    std::exception_ptr failure_;
};

}  // namespace korvel
