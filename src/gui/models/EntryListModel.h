#pragma once

#include "DocumentListModel.h"

namespace tpconf {

// The target files or extension settings of one host: the list last handed to show(),
// which the model reads in place. Showing another host's list is one reset of the model.
// When the host leaves the document (deleted, its addition undone, every host replaced),
// the model lets go of its list before it goes, and shows no rows.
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
        if (list == list_) {
            return;
        }
        beginResetModel();
        list_ = list;
        endResetModel();
    }
    const List* shown() const { return list_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() || !list_ ? 0 : list_->count();
    }

protected:
    // The entry of a row, or nullptr for an index that is not one of the rows.
    const Entry* entryAt(const QModelIndex& index) const {
        if (!index.isValid() || !list_ || !list_->isValidIndex(index.row())) {
            return nullptr;
        }
        return &(*list_)[index.row()];
    }

    bool shows(const ListEdit& edit) const override {
        return edit.list == area_ && list_ && document().hosts().isValidIndex(edit.host) &&
               &(document().hosts()[edit.host].*member_) == list_;
    }

    void hostsLeaving(int first, int last) override {
        const HostList& hosts = document().hosts();
        for (int host = first; host <= last && list_; ++host) {
            if (&(hosts[host].*member_) == list_) {
                show(nullptr);
            }
        }
    }

    void replacingHosts() override { show(nullptr); }

private:
    HostDocument::Area area_;
    List HostRecord::*member_;
    const List* list_ = nullptr;
};

} // namespace tpconf
