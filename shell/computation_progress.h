// The progress of a long computation: once it has run for about half a
// second, a modal dialog says which load case is being solved and then that
// the report is being shown. It keeps the windows painted while the
// computation runs and takes no other input; a short computation shows
// nothing new.
#pragma once

#include <QElapsedTimer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace korvel {

class ComputationProgress {
  public:
    // How long a computation runs before the dialog shows, in ms (a test may
    // set it to 0 to see the dialog of a short computation).
    static inline int delayMs = 500;

    explicit ComputationProgress(QWidget* parent);
    ~ComputationProgress();
    ComputationProgress(const ComputationProgress&) = delete;
    ComputationProgress& operator=(const ComputationProgress&) = delete;

    void loadCaseDone(int done, int total);
    // The report goes into the panes next.
    void showingReport();
    // Closes the dialog (before an error is shown).
    void finish();

    // The dialog, or null while none is shown.
    QProgressDialog* dialog() const { return dialog_; }

  private:
    bool due();
    void show(const QString& text, int value, int maximum);

    QWidget* parent_;
    QElapsedTimer clock_;
    QProgressDialog* dialog_ = nullptr;
};

}  // namespace korvel
