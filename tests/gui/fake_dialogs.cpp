/*
 * Implements the scripted dialogs and the recording printer used by the GUI tests. FakeDialogs
 * records each message box and file dialog, then pops the next queued answer; an empty queue, an
 * answer that does not fit the buttons, or answers left over at destruction fail the test.
 * FakePrinter counts print dialogs and answers them with acceptPrintDialog. Once printIntoFile has
 * run, each print job goes to the program's QtPrinter; otherwise a job fails with failWith when
 * that is set, or is kept as text, a page image or PDF bytes.
 */
#include "fake_dialogs.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "picture/pdf_text.h"
#include "ui/fonts.h"

namespace korvel::test {

// Answers still queued here mean the program asked fewer questions than the test expected.
FakeDialogs::~FakeDialogs() {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " queued message answer(s) never asked for";
    EXPECT_TRUE(fileAnswers_.empty())
        << fileAnswers_.size() << " queued file answer(s) never asked for";
}

MsgAnswer FakeDialogs::message(const QString& prompt, const QString& title, MsgIcon icon,
                               MsgButtons buttons, const QString& reason) {
    // The call is recorded first, so messages and onMessage see it even when no answer is queued.
    messages.push_back({prompt, title, icon, buttons, reason});
    if (onMessage) onMessage(messages.back());
    if (answers_.empty()) {
        ADD_FAILURE() << "message box with no queued answer: \"" << prompt.toStdString()
                      << "\" titled \"" << title.toStdString() << "\"";
        // After the failure is recorded, an Ok-only box gets Ok and any other box gets No, so the
        // program can carry on.
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    const MsgAnswer a = answers_.front();
    answers_.pop_front();
    // An answer fits when it is Ok for an Ok box, Yes or No for a YesNo box, and anything but Ok
    // for other button sets.
    const bool fits = buttons == MsgButtons::Ok      ? a == MsgAnswer::Ok
                      : buttons == MsgButtons::YesNo ? a == MsgAnswer::Yes || a == MsgAnswer::No
                                                     : a != MsgAnswer::Ok;
    EXPECT_TRUE(fits) << "queued answer does not fit the buttons of \"" << prompt.toStdString()
                      << "\"";
    return a;
}

QString FakeDialogs::nextFile(bool save, const FileRequest& request) {
    files.push_back({save, request});
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "file dialog with no queued answer: \"" << request.title.toStdString()
                      << "\"";
        return {};
    }
    QString name = fileAnswers_.front();
    fileAnswers_.pop_front();
    // As the real dialog does: a chosen name without an extension gets the default one.
    if (save && !name.isEmpty() && !request.defaultSuffix.isEmpty() &&
        QFileInfo(name).suffix().isEmpty()) {
        name += QLatin1Char('.') + request.defaultSuffix;
    }
    return name;
}

QString FakeDialogs::openFile(const FileRequest& request) { return nextFile(false, request); }

QString FakeDialogs::saveFile(const FileRequest& request) { return nextFile(true, request); }

FakePrinter::FakePrinter() = default;

FakePrinter::~FakePrinter() = default;

// The program's printer starts at the screen's resolution (QPrinter's
// default), and so does this one.
void FakePrinter::printIntoFile(const QString& fileName) {
    filePrinter_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    filePrinter_->setOutputFormat(QPrinter::PdfFormat);
    filePrinter_->setOutputFileName(fileName);
    program_ = std::make_unique<QtPrinter>(filePrinter_.get(), paneFont(), mendPdfText);
}

bool FakePrinter::choosePrinter() {
    // Every call is counted, whether the dialog is accepted or not.
    ++printDialogs;
    return acceptPrintDialog;
}

bool FakePrinter::printText(const QString& text, QString& error) {
    if (program_) return program_->printText(text, error);
    // failWith is never cleared here, so every later print fails too, until the test clears it.
    if (!failWith.isEmpty()) {
        error = failWith;
        return false;
    }
    printed.push_back(text);
    return true;
}

bool FakePrinter::printPage(const PagePainter& paint, QPageLayout::Orientation orientation,
                            QString& error) {
    if (program_) return program_->printPage(paint, orientation, error);
    if (!failWith.isEmpty()) {
        error = failWith;
        return false;
    }
    const bool wide = orientation == QPageLayout::Landscape;
    // The page is 794 by 1123 pixels in portrait; landscape swaps the two.
    QImage page(wide ? 1123 : 794, wide ? 794 : 1123, QImage::Format_RGB32);
    // The page starts gray, so the stored image shows what the painter left unpainted.
    page.fill(Qt::gray);
    QPainter painter(&page);
    paint(painter, QRectF(page.rect()));
    painter.end();
    printedPages.push_back(page);
    return true;
}

bool FakePrinter::printPages(const DocumentPainter& paint, QString& error) {
    if (program_) return program_->printPages(paint, error);
    if (!failWith.isEmpty()) {
        error = failWith;
        return false;
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QPainter painter(&pdf);
        paint(painter, pdf);
    }
    printedDocuments.push_back(bytes);
    return true;
}

}  // namespace korvel::test
