/*
 * The clock starts when the object is made, so a dialog appears only at the first report that
 * comes at least delayMs later; from then on each report updates it, and finish or the destructor
 * deletes it. With delayMs at 500, a report at 200 ms shows nothing and one at 600 ms makes the
 * dialog.
 */
#include "shell/computation_progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

namespace korvel {

ComputationProgress::ComputationProgress(QWidget* parent) : parent_(parent) { clock_.start(); }

ComputationProgress::~ComputationProgress() { finish(); }

void ComputationProgress::finish() {
    delete dialog_;
    dialog_ = nullptr;
}

// Once a dialog is shown, each later report updates it, whatever the clock says.
bool ComputationProgress::due() { return dialog_ != nullptr || clock_.elapsed() >= delayMs; }

void ComputationProgress::show(const QString& text, int value, int maximum) {
    if (dialog_ == nullptr) {
        dialog_ = new QProgressDialog(parent_);
        dialog_->setObjectName(QStringLiteral("Progcompute"));
        dialog_->setWindowTitle(QStringLiteral("开始计算"));
        // Without a cancel button the computation cannot be stopped from the dialog.
        dialog_->setCancelButton(nullptr);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        // With these off, reaching the maximum (loadCaseDone(total, total)) neither hides nor
        // resets the dialog, so it stays until showingReport or finish.
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
    }
    dialog_->setLabelText(text);
    dialog_->setMaximum(maximum);
    dialog_->setValue(value);
    dialog_->show();
    // Paints the windows; clicks and keys wait until the computation ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ComputationProgress::loadCaseDone(int done, int total) {
    if (!due()) return;
    show(QStringLiteral("正在计算：荷载情况 %1 / %2").arg(done).arg(total), done, total);
}

void ComputationProgress::showingReport() {
    if (!due()) return;
    // Value and maximum both 0 make the bar a busy indicator, as the report has no known length.
    show(QStringLiteral("正在显示计算书…"), 0, 0);
}

}  // namespace korvel
