/*
 * Passes the document's edits on to the views as Qt row signals, so that they follow without being
 * refilled. An edit arrives in two halves: aboutToEdit asks shows() whether it concerns this
 * model's list and opens the row change, and edited closes it. The flag following_ carries that
 * answer from the first half to the second, so the two must come in pairs.
 */
#include "DocumentListModel.h"

namespace tpconf {

using Kind = HostDocument::ListEdit::Kind;

DocumentListModel::DocumentListModel(const HostDocument& document, const QStringList& captions,
                                     QObject* parent)
    : QAbstractTableModel(parent), document_(document), captions_(captions) {
    connect(&document, &HostDocument::aboutToEdit, this, &DocumentListModel::aboutToEdit);
    connect(&document, &HostDocument::edited, this, &DocumentListModel::edited);
    connect(&document, &HostDocument::aboutToReplaceHosts, this,
            &DocumentListModel::replacingHosts);
    connect(&document, &HostDocument::hostsReplaced, this, &DocumentListModel::hostsReplaced);
}

int DocumentListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

QVariant DocumentListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < captions_.size()) {
        return captions_[section];
    }
    return QVariant();
}

Qt::ItemFlags DocumentListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void DocumentListModel::hostsLeaving(int, int) {}

void DocumentListModel::hostsReplaced() {}

void DocumentListModel::aboutToEdit(const ListEdit& edit) {
    // Comes before the shows() test, so hostsLeaving hears of removed hosts even when this model
    // lists something else.
    if (edit.list == HostDocument::Area::Hosts && edit.kind == Kind::Remove) {
        hostsLeaving(edit.first, edit.last);
    }
    following_ = shows(edit);
    if (!following_) {
        return;
    }
    switch (edit.kind) {
    case Kind::Insert:
        beginInsertRows(QModelIndex(), edit.first, edit.last);
        break;
    case Kind::Remove:
        beginRemoveRows(QModelIndex(), edit.first, edit.last);
        break;
    // Moving rows 1 to 2 so that the block starts at 2 passes 2 + 1 + 1 = 4, the row it lands in
    // front of; a move up passes the target as it is. When beginMoveRows refuses, following_ turns
    // false and endMoveRows is not called without its begin.
    case Kind::Move:
        // The views count the place a row goes to before it is taken out. A row put back
        // where it was is no move for them.
        following_ =
            edit.to != edit.first &&
            beginMoveRows(QModelIndex(), edit.first, edit.last, QModelIndex(),
                          edit.to > edit.first ? edit.to + (edit.last - edit.first) + 1 : edit.to);
        break;
    // Qt has no begin call for changed data; edited sends the signal afterwards.
    case Kind::Change:
        break;
    }
}

void DocumentListModel::edited(const ListEdit& edit) {
    if (!following_) {
        return;
    }
    following_ = false;
    switch (edit.kind) {
    case Kind::Insert:
        endInsertRows();
        break;
    case Kind::Remove:
        endRemoveRows();
        break;
    case Kind::Move:
        endMoveRows();
        break;
    case Kind::Change:
        emit dataChanged(index(edit.first, 0), index(edit.last, columnCount() - 1));
        break;
    }
}

} // namespace tpconf
