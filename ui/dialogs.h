// Every modal interaction of the program goes through this interface: the
// program uses QtDialogs, tests a scripted fake that records each call and
// returns answers queued in advance.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace korvel {

enum class MsgIcon { Information, Critical };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
// Cancel comes only from YesNoCancel (its button, Esc or closing the box).
enum class MsgAnswer { Ok, Yes, No, Cancel };

// Settings of the shared open/save dialog.
struct FileRequest {
    QString title;
    // Description and pattern pairs separated by "|": "数据文件 (*.dat)|*.dat".
    QString filter;
    // kConfirmOverwrite asks before an existing file is replaced (save only).
    int flags = 0;
    // The file name preset in the dialog.
    QString fileName;
    // Added (without the dot) to a name chosen without an extension; the
    // overwrite question is asked for the name with it (save only).
    QString defaultSuffix;
};

inline constexpr int kConfirmOverwrite = 2;

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A modal message box; `reason` (why an error arose) is shown at once
    // under the prompt as its informative text. Returns the button pressed.
    virtual MsgAnswer message(const QString& prompt, const QString& title, MsgIcon icon,
                              MsgButtons buttons, const QString& reason = {}) = 0;
    // The chosen file name, or an empty text when the user cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    // Tells that `fileName` was opened or saved (also without a dialog: a
    // dropped file, one named at start-up); the next dialog starts in its
    // folder.
    virtual void fileUsed(const QString& fileName) { (void)fileName; }
};

// The filter in Qt's form: "数据文件 (*.dat)|*.dat" gives "数据文件 (*.dat)".
QString qtFilter(const QString& filter);

class QtDialogs : public Dialogs {
  public:
    // Boxes are centred over the window they belong to: the active window,
    // else the shown window that holds the focus or was shown last, else
    // `parent`.
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    MsgAnswer message(const QString& prompt, const QString& title, MsgIcon icon, MsgButtons buttons,
                      const QString& reason = {}) override;
    // Qt's own file dialog. It starts in the folder of the preset file name,
    // else of the last file opened or saved in this run (never in the
    // folder Qt remembers from earlier runs), else in the user's home; see
    // dialogStartFolder. It tells files apart by their names only. A file
    // chosen or used in a folder no dialog may start in is not remembered.
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    void fileUsed(const QString& fileName) override;

  private:
    QWidget* owner() const;
    QString runFileDialog(const FileRequest& request, bool save);
    QWidget* parent_;
    QString lastFile_;
};

// The window's one open/save dialog object (`sfile`): it keeps its
// settings and the file name from one use to the next.
class FileDialogControl : public QObject {
    Q_OBJECT
  public:
    FileDialogControl(const QString& name, QObject* parent) : QObject(parent) {
        setObjectName(name);
    }

    FileRequest request;

    // Shows the dialog with the current settings and returns the chosen
    // name, empty when the user cancelled. A chosen name is kept as the
    // preset of the next use; a cancel leaves the preset as it was.
    QString showOpen(Dialogs& dialogs) { return keep(dialogs.openFile(request)); }
    QString showSave(Dialogs& dialogs) { return keep(dialogs.saveFile(request)); }

  private:
    QString keep(const QString& chosen) {
        if (!chosen.isEmpty()) request.fileName = chosen;
        return chosen;
    }
};

}  // namespace korvel
