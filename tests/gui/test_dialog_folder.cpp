// Where the open and save dialogs start, and that they tell files apart by
// their names without reading them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>

#include "common/case_printer.h"
#include "ui/dialog_folder.h"
#include "ui/dialogs.h"
#include "ui/file_list_texts.h"

namespace korvel::test {
namespace {

using test::PrintTo;

// One row of the start-folder table: the name gtest prints for the case, a maker for the last file
// used, and which folder the dialog should start in.
struct FolderCase {
    const char* name;
    // The last file, made in the temporary folder `dir` where needed.
    std::function<QString(const QString& dir)> lastFile;
    // True expects the last file's own folder, QFileInfo(last).absolutePath(); false expects the
    // home folder passed in.
    bool startsInItsFolder;
};

class StartFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(StartFolder, IsTheLastFilesFolderOrHome) {
    const FolderCase& c = GetParam();
    // Each case gets a fresh temporary folder, so files and links made by one row never reach
    // another.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Home lies inside the temporary folder and exists, so it differs from every folder a row
    // makes and a fall back to it can be told apart.
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    // The maker gets dir.path(); the first row, for example, makes <tmp>/x and returns
    // <tmp>/x/a.dat, so the expected folder is <tmp>/x.
    const QString last = c.lastFile(dir.path());
    const QString expected = c.startsInItsFolder ? QFileInfo(last).absolutePath() : home;
    EXPECT_EQ(dialogStartFolder(last, home), expected) << last.toStdString();
}

// The lambda at the end turns each row's name into the last part of the test's name, such as
// under_proc.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, StartFolder,
    ::testing::Values(
        FolderCase{"last_file_in_a_folder",
                   [](const QString& d) {
                       // Only the folder is made and a.dat never exists: an existing folder is
                       // enough to start there.
                       QDir().mkpath(d + QStringLiteral("/x"));
                       return d + QStringLiteral("/x/a.dat");
                   },
                   true},
        FolderCase{"saved_file_not_there_yet_in_a_folder",
                   [](const QString& d) { return d + QStringLiteral("/new.out"); }, true},
        FolderCase{"no_last_file", [](const QString&) { return QString(); }, false},
        FolderCase{"under_proc", [](const QString&) { return QStringLiteral("/proc/kmsg"); },
                   false},
        FolderCase{"under_sys", [](const QString&) { return QStringLiteral("/sys/kernel/x.out"); },
                   false},
        FolderCase{"under_dev", [](const QString&) { return QStringLiteral("/dev/x.dat"); }, false},
        FolderCase{"folder_linked_into_proc",
                   [](const QString& d) {
                       // The link's own path lies in the temporary folder, so its text does not
                       // begin with /proc; expecting home shows a folder that only reaches /proc
                       // through a link is refused as well.
                       QFile::link(QStringLiteral("/proc/self"), d + QStringLiteral("/self"));
                       return d + QStringLiteral("/self/status");
                   },
                   false},
        FolderCase{"folder_that_no_longer_exists",
                   [](const QString& d) { return d + QStringLiteral("/gone/a.dat"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// When home itself is missing, or lies under /proc, the root folder is the fall back.
TEST(StartFolderHome, WithoutAHomeTheRoot) {
    EXPECT_EQ(dialogStartFolder(QString(), QStringLiteral("/no/such/home")), QDir::rootPath());
    // Both the last file and home are under /proc here, so neither can be used.
    EXPECT_EQ(dialogStartFolder(QStringLiteral("/proc/kmsg"), QStringLiteral("/proc")),
              QDir::rootPath());
}

// A file whose content says PDF but whose name says nothing: Qt's own
// provider reads it and calls it a PDF document; the dialogs' provider
// goes by the name alone.
TEST(NameOnlyIcons, TypeComesFromTheNameNotTheContent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("noext"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Bytes that open as a PDF file does, in a file whose name has no extension.
    file.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< >>\nendobj\n");
    file.close();
    const NameOnlyIconProvider icons;
    // Qt's standard provider is asked about the same file, for comparison with the name-only one.
    const QString sniffed = QFileIconProvider().type(QFileInfo(path));
    const QString named = icons.type(QFileInfo(path));
    EXPECT_NE(named, sniffed) << "the content decided the type";
    // The expected type is Qt's own generic "File" text, translated, so the check holds whatever
    // translation is installed.
    EXPECT_EQ(named, QCoreApplication::translate("QAbstractFileIconProvider", "File"));
    // A folder is still told apart, because it is a folder and not because of its contents.
    EXPECT_EQ(icons.type(QFileInfo(dir.path())),
              QCoreApplication::translate("QAbstractFileIconProvider", "Folder"));
    // The name-only provider still gives the file an icon.
    EXPECT_FALSE(icons.icon(QFileInfo(path)).isNull());
}

// The real dialog, looked at while it is up and then cancelled.
class QtFileDialog : public ::testing::Test {
  protected:
    // What the timer reads off the open dialog before it rejects it.
    struct Seen {
        QString folder;
        QString selected;
        bool nameOnly = false;
        bool widgets = false;
        bool chineseTexts = false;
    };
    // Opens the real dialog through qt and returns what the timer saw while the dialog was up.
    Seen look(bool save, const QString& preset = {}) {
        Seen seen;
        // saveFile and openFile block until the dialog closes, so the check is queued to run once
        // the dialog's own event loop is running; `seen` lives on until look returns, after the
        // dialog has closed.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Without a QFileDialog as the active modal widget every field of `seen` keeps its
            // default.
            if (dialog == nullptr) return;
            seen.folder = dialog->directory().absolutePath();
            seen.selected = dialog->selectedFiles().value(0);
            seen.nameOnly = dynamic_cast<NameOnlyIconProvider*>(dialog->iconProvider()) != nullptr;
            // True when Qt's own widget dialog is used rather than the platform's native one.
            seen.widgets = dialog->testOption(QFileDialog::DontUseNativeDialog);
            seen.chineseTexts = dynamic_cast<FileListTexts*>(dialog->proxyModel()) != nullptr;
            dialog->reject();
        });
        // Only the preset name changes between calls; the title, filter and overwrite flag are
        // fixed.
        FileRequest request{QStringLiteral("保存计算结果"),
                            QStringLiteral("结果文件 (*.out)|*.out"),
                            kConfirmOverwrite,
                            preset,
                            {}};
        EXPECT_EQ(save ? qt.saveFile(request) : qt.openFile(request), QString()) << "cancelled";
        return seen;
    }
    // qt keeps the file named by fileUsed from one look to the next within a test.
    QtDialogs qt;
};

TEST_F(QtFileDialog, StartsInTheFolderOfTheLastFileUsedNeverInProc) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = QDir::homePath();
    EXPECT_EQ(look(true).folder, home) << "nothing used yet";
    qt.fileUsed(QStringLiteral("/proc/kmsg"));
    EXPECT_EQ(look(true).folder, home) << "never in /proc";
    // frame.dat is never made, but its folder exists, so that folder becomes the start folder.
    qt.fileUsed(dir.filePath(QStringLiteral("frame.dat")));
    const Seen seen = look(true);
    EXPECT_EQ(seen.folder, dir.path());
    EXPECT_TRUE(seen.nameOnly);
    EXPECT_TRUE(seen.chineseTexts) << "sizes and dates in the Chinese form";
    EXPECT_TRUE(seen.widgets);
    qt.fileUsed(QStringLiteral("/proc/x.out"));
    // The earlier folder stays kept: the /proc file does not replace it.
    EXPECT_EQ(look(true).folder, dir.path()) << "a save that failed under /proc is not kept";
    // A preset under /proc starts in home, not in the kept folder.
    EXPECT_EQ(look(false, QStringLiteral("/proc/kmsg")).folder, home) << "a preset under /proc";
    const Seen preset = look(false, dir.filePath(QStringLiteral("frame.dat")));
    EXPECT_EQ(preset.folder, dir.path());
    EXPECT_EQ(preset.selected, dir.filePath(QStringLiteral("frame.dat")));
    // A name offered without a folder (the picture window's export) is
    // selected in the folder of the last file.
    qt.fileUsed(dir.filePath(QStringLiteral("report.out")));
    // A bare name with no folder is placed in the folder of the last file used, here dir.
    const Seen offered = look(true, QStringLiteral("结构图.png"));
    EXPECT_EQ(offered.folder, dir.path());
    EXPECT_EQ(offered.selected, dir.filePath(QStringLiteral("结构图.png")));
}

}  // namespace
}  // namespace korvel::test
