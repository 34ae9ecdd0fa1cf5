#pragma once

#include "DocumentListModel.h"

#include <QCoreApplication>
#include <QEvent>

namespace tpconf {

// The target files or extension settings of one host: the list last handed to show(),
// which the model reads in place. Showing another host's list is one reset of the model.
//
// Showing no list is lazy. When the host leaves the document (deleted, its addition undone,
// every host replaced) or no host is shown, the model stops reading the list at once,
// since it may go with its host; the views hear of it in one reset when the event loop
// next runs, and until then keep their rows, which read as blank. A host shown again
// before that, as when its deletion is undone, costs the views nothing: they keep their
// rows, selection and scroll, and only repaint them.
template <typename Entry> class EntryListModel : public DocumentListModel {
public:
    using List = OwnedList<Entry>;

    EntryListModel(const HostDocument& document, HostDocument::Area area, List HostRecord::*member,
                   const QStringList& captions, QObject* parent = nullptr)
        : DocumentListModel(document, captions, parent), area_(area), member_(member) {}

    // The list to show, nullptr for none. The list must outlive its showing here: a list
    // of the document's hosts is let go of in time by itself, any other is the caller's
    // to keep.
    void show(const List* list) {
        if (!list) {
            letGo();
            return;
        }
        if (lettingGo_ && list == list_ && list->count() == rowsLeft_) {
            // Back before the views heard it had gone. The same address with as many rows
            // may be another host's list by now, so the rows are read again.
            lettingGo_ = false;
            if (rowsLeft_ > 0) {
                emit dataChanged(index(0, 0), index(rowsLeft_ - 1, columnCount() - 1));
            }
            return;
        }
        if (!lettingGo_ && list == list_) {
            return;
        }
        beginResetModel();
        lettingGo_ = false;
        list_ = list;
        endResetModel();
    }
    const List* shown() const { return lettingGo_ ? nullptr : list_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        if (parent.isValid() || !list_) {
            return 0;
        }
        return lettingGo_ ? rowsLeft_ : list_->count();
    }

    bool event(QEvent* event) override {
        if (event->type() != kLetGoEvent) {
            return DocumentListModel::event(event);
        }
        letGoPosted_ = false;
        if (lettingGo_) {
            beginResetModel();
            lettingGo_ = false;
            list_ = nullptr;
            endResetModel();
        }
        return true;
    }

protected:
    // The entry of a row, or nullptr for an index that is not one of the rows.
    const Entry* entryAt(const QModelIndex& index) const {
        if (!index.isValid() || !list_ || lettingGo_ || !list_->isValidIndex(index.row())) {
            return nullptr;
        }
        return &(*list_)[index.row()];
    }

    bool shows(const ListEdit& edit) const override {
        return edit.list == area_ && list_ && !lettingGo_ &&
               document().hosts().isValidIndex(edit.host) &&
               &(document().hosts()[edit.host].*member_) == list_;
    }

    void hostsLeaving(int first, int last) override {
        const HostList& hosts = document().hosts();
        for (int host = first; host <= last && list_ && !lettingGo_; ++host) {
            if (&(hosts[host].*member_) == list_) {
                letGo();
            }
        }
    }

    void replacingHosts() override { letGo(); }

private:
    static inline const QEvent::Type kLetGoEvent =
        static_cast<QEvent::Type>(QEvent::registerEventType());

    // Stops reading the list now; the views hear of it at the next turn of the event loop,
    // ahead of any paint.
    void letGo() {
        if (!list_ || lettingGo_) {
            return;
        }
        rowsLeft_ = list_->count();
        lettingGo_ = true;
        if (!letGoPosted_) {
            letGoPosted_ = true;
            QCoreApplication::postEvent(this, new QEvent(kLetGoEvent), Qt::HighEventPriority);
        }
    }

    HostDocument::Area area_;
    List HostRecord::*member_;
    const List* list_ = nullptr;
    // The list is no longer read; the views still count rowsLeft_ rows of it.
    bool lettingGo_ = false;
    int rowsLeft_ = 0;
    bool letGoPosted_ = false;
};

} // namespace tpconf
