/*
 * Gives the decoded file name of a row as the display text of column 0, and an empty value for
 * other roles, columns or rows.
 */
#include "FileListModel.h"

#include "Cp932.h"

namespace tpconf {

FileListModel::FileListModel(const HostDocument& document, QObject* parent)
    : EntryListModel(document, HostDocument::Area::Files, &HostRecord::Files,
                     {QStringLiteral("ファイル名")}, parent) {}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    const FileEntry* entry = entryAt(index);
    if (role != Qt::DisplayRole || !entry || index.column() != 0) {
        return QVariant();
    }
    return Cp932::fromField(entry->FileName);
}

} // namespace tpconf
