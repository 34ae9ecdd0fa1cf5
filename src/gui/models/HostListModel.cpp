/*
 * Reads each cell from the document's current hosts at the moment a view asks, so there is no copy
 * to keep in step. When every host is replaced, one model reset spans the change.
 */
#include "HostListModel.h"

#include "Cp932.h"

namespace tpconf {

HostListModel::HostListModel(const HostDocument& document, QObject* parent)
    : DocumentListModel(
          document,
          {QStringLiteral("名称"), QStringLiteral("ホスト名"), QStringLiteral("ユーザーＩＤ")},
          parent) {}

int HostListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : document().hosts().count();
}

QVariant HostListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() ||
        !document().hosts().isValidIndex(index.row())) {
        return QVariant();
    }
    const HostRecord& host = document().hosts()[index.row()];
    switch (index.column()) {
    case NameColumn:
        return Cp932::fromField(host.Name);
    case HostColumn:
        return Cp932::fromField(host.Host);
    case UserIdColumn:
        return Cp932::fromField(host.UserID);
    default:
        return QVariant();
    }
}

bool HostListModel::shows(const ListEdit& edit) const {
    // The document has a single host list, so the area alone decides; the entry lists must also
    // compare the host.
    return edit.list == HostDocument::Area::Hosts;
}

void HostListModel::replacingHosts() {
    // Left open until hostsReplaced() ends it, since Qt needs the two calls in pairs.
    beginResetModel();
}

void HostListModel::hostsReplaced() {
    endResetModel();
}

} // namespace tpconf
