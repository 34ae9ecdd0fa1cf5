#pragma once

#include "DocumentListModel.h"

namespace tpconf {

// The hosts of the document, one row each in list order: name, host name and user ID.
class HostListModel : public DocumentListModel {
    Q_OBJECT

public:
    explicit HostListModel(const HostDocument& document, QObject* parent = nullptr);

    enum Column { NameColumn, HostColumn, UserIdColumn };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool shows(const ListEdit& edit) const override;
    void replacingHosts() override;
    void hostsReplaced() override;
};

} // namespace tpconf
