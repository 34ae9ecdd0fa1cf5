#pragma once

#include "EntryListModel.h"

namespace tpconf {

// The target files of one host: one column, the file name.
class FileListModel : public EntryListModel<FileEntry> {
    Q_OBJECT

public:
    explicit FileListModel(const HostDocument& document, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace tpconf
