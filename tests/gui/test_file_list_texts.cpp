// The file dialog's list shows sizes and dates in the Chinese form, whatever
// the system's locale (the tests run under C.UTF-8).
#include <gtest/gtest.h>

#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ui/file_list_texts.h"

namespace korvel::test {
namespace {

TEST(FileListTexts, SizeAndDateAreChineseWhateverTheSystemLocale) {
    // The check keeps the test meaningful: under a Chinese system locale, Chinese output would
    // prove nothing about the proxy's own formatting.
    ASSERT_NE(QLocale::system().language(), QLocale::Chinese) << "the tests set a C locale";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("frame.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 645 bytes stays under a kilobyte, so the size reads as a byte count, whose unit word differs
    // by locale.
    ASSERT_EQ(file.write(QByteArray(645, 'x')), 645);
    file.close();

    QFileSystemModel files;
    // The spy is made before setRootPath, because the model loads the folder asynchronously and
    // directoryLoaded could otherwise be missed.
    QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
    const QModelIndex folder = files.setRootPath(dir.path());
    ASSERT_TRUE(loaded.wait(5000));
    FileListTexts texts;
    texts.setSourceModel(&files);
    const QModelIndex name = files.index(file.fileName());
    ASSERT_TRUE(name.isValid());
    // In QFileSystemModel, column 1 is the size and column 3 the modification date, read here
    // through the proxy.
    const QString size = texts.mapFromSource(name.siblingAtColumn(1)).data().toString();
    const QString date = texts.mapFromSource(name.siblingAtColumn(3)).data().toString();

    const QLocale chinese(QLocale::Chinese, QLocale::China);
    EXPECT_EQ(size, chinese.formattedDataSize(645));
    EXPECT_FALSE(size.contains(QStringLiteral("bytes"))) << size.toStdString();
    EXPECT_EQ(date, chinese.toString(files.lastModified(name), QLocale::ShortFormat));
    // Any Latin letter would mean words from another locale reached the date.
    EXPECT_FALSE(date.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << date.toStdString();
    // The other columns are the file list's own.
    EXPECT_EQ(texts.mapFromSource(name).data().toString(), QStringLiteral("frame.dat"));
    // The folder row checks that rows other than the file's pass through unchanged.
    EXPECT_EQ(texts.mapFromSource(folder).data().toString(), files.data(folder).toString());
}

}  // namespace
}  // namespace korvel::test
