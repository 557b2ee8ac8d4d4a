// The size and date columns of the file dialog's list in the Chinese form,
// whatever the system's locale: the file list formats them with the
// system locale ("645 bytes", "14 Dec 2026"), which the program's own
// Chinese default does not reach.
#pragma once

#include <QIdentityProxyModel>

namespace korvel {

// Set on a QFileDialog (setProxyModel) over its QFileSystemModel.
class FileListTexts : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace korvel
