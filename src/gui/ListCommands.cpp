#include "ListCommands.h"

#include "Cp932.h"
#include "ExtListModel.h"
#include "FileListModel.h"
#include "HostDocument.h"
#include "Messages.h"
#include "ReportListView.h"

#include <QItemSelectionModel>
#include <QWidget>

#include <algorithm>

namespace tpconf {

namespace {

// What tells the three lists apart for the commands.
struct ListTexts {
    const char* subject;     // the rows, as the question counts them
    const char* selectFirst; // nothing selected to delete
    const char* selectCopy;  // nothing selected to duplicate
    const char* full;        // the list would pass 255 rows
};

const ListTexts& textsOf(ListCommands::List list) {
    static const ListTexts hosts{"ホスト", Messages::kSelectHostToDelete,
                                 Messages::kSelectHostToDuplicate, Messages::kHostsFull};
    static const ListTexts files{"対象ファイル", Messages::kSelectFileToDelete,
                                 Messages::kSelectFileToDuplicate, Messages::kFilesFull};
    static const ListTexts exts{"拡張子", Messages::kSelectExtToDelete,
                                Messages::kSelectExtToDuplicate, Messages::kExtsFull};
    switch (list) {
    case ListCommands::List::Hosts:
        return hosts;
    case ListCommands::List::Files:
        return files;
    case ListCommands::List::Exts:
        break;
    }
    return exts;
}

} // namespace

ListCommands::ListCommands(HostDocument& document, const Views& views, QWidget* window)
    : QObject(window), document_(document), views_(views), window_(window) {}

int ListCommands::shownHost() const {
    const int row = views_.hosts->currentRow();
    if (!document_.hosts().isValidIndex(row) ||
        !views_.hosts->selectionModel()->isRowSelected(row, QModelIndex())) {
        return -1;
    }
    return row;
}

bool ListCommands::shows(List list) const {
    const int host = shownHost();
    switch (list) {
    case List::Hosts:
        return true;
    case List::Files:
        return host >= 0 && views_.fileModel->shown() == &document_.hosts()[host].Files;
    case List::Exts:
        return host >= 0 && views_.extModel->shown() == &document_.hosts()[host].Exts;
    }
    return false;
}

bool ListCommands::focusedList(List* list) const {
    const QWidget* focused = window_->focusWidget();
    for (List candidate : {List::Hosts, List::Files, List::Exts}) {
        if (focused == view(candidate) && shows(candidate)) {
            *list = candidate;
            return true;
        }
    }
    return false;
}

ReportListView* ListCommands::view(List list) const {
    switch (list) {
    case List::Hosts:
        return views_.hosts;
    case List::Files:
        return views_.files;
    case List::Exts:
        break;
    }
    return views_.exts;
}

QList<int> ListCommands::selectedRows(List list) const {
    if (!shows(list)) {
        return {};
    }
    QList<int> rows;
    const ReportListView* v = view(list);
    for (const QItemSelectionRange& range : v->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.append(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int count = v->rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [count](int row) { return row < 0 || row >= count; }),
               rows.end());
    return rows;
}

void ListCommands::remove(List list) {
    if (list != List::Hosts && shownHost() < 0) {
        Messages::Show(Messages::kSelectHost);
        return;
    }
    const QList<int> rows = selectedRows(list);
    const ListTexts& texts = textsOf(list);
    if (rows.isEmpty()) {
        Messages::Show(texts.selectFirst);
        return;
    }
    const int host = shownHost();
    if (rows.size() == 1) {
        // One row is asked about by its name, as it always was.
        const int row = rows.front();
        const HostList& hosts = document_.hosts();
        const QString name = list == List::Hosts ? Cp932::fromField(hosts[row].Name)
                             : list == List::Files
                                 ? Cp932::fromField(hosts[host].Files[row].FileName)
                                 : Cp932::fromField(hosts[host].Exts[row].ExtName);
        if (!Messages::ConfirmDelete(window_, name)) {
            return;
        }
    } else if (!Messages::ConfirmDeleteRows(window_, static_cast<int>(rows.size()),
                                            texts.subject)) {
        return;
    }
    switch (list) {
    case List::Hosts:
        document_.deleteHosts(rows);
        break;
    case List::Files:
        document_.deleteFiles(host, rows);
        break;
    case List::Exts:
        document_.deleteExts(host, rows);
        break;
    }
}

void ListCommands::duplicate(List list) {
    if (list != List::Hosts && shownHost() < 0) {
        Messages::Show(Messages::kSelectHost);
        return;
    }
    const QList<int> rows = selectedRows(list);
    const ListTexts& texts = textsOf(list);
    if (rows.isEmpty()) {
        Messages::Show(texts.selectCopy);
        return;
    }
    const int host = shownHost();
    // A host data file counts each list in one byte: copies that would pass 255 are
    // refused before any is made.
    if (view(list)->rowCount() + rows.size() > kMaxListItems) {
        Messages::Show(texts.full);
        return;
    }
    switch (list) {
    case List::Hosts:
        document_.duplicateHosts(rows);
        break;
    case List::Files:
        document_.duplicateFiles(host, rows);
        break;
    case List::Exts:
        document_.duplicateExts(host, rows);
        break;
    }
}

bool ListCommands::canShift(List list, int by) const {
    const QList<int> rows = selectedRows(list);
    if (rows.isEmpty()) {
        return false;
    }
    return by < 0 ? rows.front() > 0 : rows.back() < view(list)->rowCount() - 1;
}

void ListCommands::shift(List list, int by) {
    if (!canShift(list, by)) {
        return;
    }
    const QList<int> rows = selectedRows(list);
    switch (list) {
    case List::Hosts:
        document_.shiftHosts(rows, by);
        break;
    case List::Files:
        document_.shiftFiles(shownHost(), rows, by);
        break;
    case List::Exts:
        document_.shiftExts(shownHost(), rows, by);
        break;
    }
}

void ListCommands::drop(List list, int to) {
    const QList<int> rows = selectedRows(list);
    if (rows.isEmpty() || to < 0 || to >= view(list)->rowCount()) {
        return;
    }
    // A drop on the row's own place is a step too: the row is shown again and the list
    // counts as changed, as it always has.
    switch (list) {
    case List::Hosts:
        document_.moveHosts(rows, to);
        break;
    case List::Files:
        document_.moveFiles(shownHost(), rows, to);
        break;
    case List::Exts:
        document_.moveExts(shownHost(), rows, to);
        break;
    }
}

void ListCommands::selectAll(List list) {
    if (!shows(list)) {
        return;
    }
    view(list)->selectAll();
}

} // namespace tpconf
