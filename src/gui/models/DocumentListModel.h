#pragma once

#include "HostDocument.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace tpconf {

// A table of one list of the document, for a view: the hosts, or the target files or
// extension settings of one host. It holds no texts; each cell is read from the record
// when the view asks for it, so only the rows on screen are ever decoded. The document
// tells it every edit of the list, which it passes on to the views as the rows inserted,
// removed, moved or changed, so that a step touches only its own rows.
class DocumentListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    DocumentListModel(const HostDocument& document, const QStringList& captions,
                      QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Rows are selected and dragged, never edited in place.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    using ListEdit = HostDocument::ListEdit;

    const HostDocument& document() const { return document_; }

    // Whether the edit, which is about to be made, is one of the list shown here.
    virtual bool shows(const ListEdit& edit) const = 0;
    // The hosts first..last are about to leave the document.
    virtual void hostsLeaving(int first, int last);
    // Every host is about to be replaced, and has been.
    virtual void replacingHosts() = 0;
    virtual void hostsReplaced();

private:
    void aboutToEdit(const ListEdit& edit);
    void edited(const ListEdit& edit);

    const HostDocument& document_;
    QStringList captions_;
    // The edit being made is one of this list: the views were told of its start, and are
    // to hear of its end.
    bool following_ = false;
};

} // namespace tpconf
