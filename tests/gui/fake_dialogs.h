// A scripted stand-in for the program's dialogs: every message box and file
// dialog is recorded exactly, and answered from a queue filled in advance.
// A dialog that finds no queued answer fails the running test.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "ui/dialogs.h"
#include "ui/printer.h"

namespace korvel::test {

struct MessageCall {
    QString prompt;
    QString title;
    MsgIcon icon;
    MsgButtons buttons;
    QString reason;  // the informative text under the prompt
};

struct FileCall {
    bool save;
    FileRequest request;
};

class FakeDialogs : public Dialogs {
  public:
    ~FakeDialogs() override;

    // Queues the answer to the next message box.
    void answer(MsgAnswer a) { answers_.push_back(a); }
    // Queues the file name the next file dialog returns ("" = cancel).
    void answerFile(const QString& name) { fileAnswers_.push_back(name); }

    MsgAnswer message(const QString& prompt, const QString& title, MsgIcon icon, MsgButtons buttons,
                      const QString& reason = {}) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;

    std::vector<MessageCall> messages;
    std::vector<FileCall> files;
    // Runs as each message box comes up, to look at the program meanwhile.
    std::function<void(const MessageCall&)> onMessage;

  private:
    QString nextFile(bool save, const FileRequest& request);

    std::deque<MsgAnswer> answers_;
    std::deque<QString> fileAnswers_;
};

// Records what would have been printed. The print dialog is answered by
// `acceptPrintDialog` and counted.
class FakePrinter : public Printer {
  public:
    FakePrinter();
    ~FakePrinter() override;

    // Answers the print dialog from now on with a print into the file
    // `fileName`: the jobs then go to the program's own printer (QtPrinter
    // with the program's mending of a PDF's text) over a printer that
    // prints to that file, as the system's print dialog leaves it.
    void printIntoFile(const QString& fileName);

    bool choosePrinter() override;
    bool printText(const QString& text, QString& error) override;
    // Paints the page onto an image of an A4 page's proportions in `orientation`.
    bool printPage(const PagePainter& paint, QPageLayout::Orientation orientation,
                   QString& error) override;
    // Paints the document into a PDF on A4 pages, kept in printedDocuments.
    bool printPages(const DocumentPainter& paint, QString& error) override;

    bool acceptPrintDialog = true;
    int printDialogs = 0;
    std::vector<QString> printed;
    std::vector<QImage> printedPages;
    std::vector<QByteArray> printedDocuments;
    // Set to make the next print fail with this message.
    QString failWith;

  private:
    std::unique_ptr<QPrinter> filePrinter_;
    std::unique_ptr<QtPrinter> program_;
};

}  // namespace korvel::test
