/*
 * Rewrites the display text of the size and date columns when the source is a QFileSystemModel,
 * using the Chinese locale; any other column, role or source model passes through unchanged.
 */
#include "ui/file_list_texts.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

#include "ui/chinese_locale.h"

namespace korvel {

namespace {

// The columns of QFileSystemModel: name, size, type, date modified.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

}  // namespace

QVariant FileListTexts::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int column = index.column();
    if (files == nullptr || role != Qt::DisplayRole ||
        (column != kSizeColumn && column != kDateColumn)) {
        return QIdentityProxyModel::data(index, role);
    }
    // The file model's accessors take its own indexes, so the proxy index is mapped first.
    const QModelIndex source = mapToSource(index);
    if (column == kSizeColumn) {
        // A folder has no file size to format, so its cell keeps the source text.
        if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
        return chineseLocale().formattedDataSize(files->size(source));
    }
    const QDateTime modified = files->lastModified(source);
    if (!modified.isValid()) return QIdentityProxyModel::data(index, role);
    return chineseLocale().toString(modified, QLocale::ShortFormat);
}

}  // namespace korvel
