/*
 * Carries out the list commands on the host list and on the file and extension lists of the shown
 * host. A command takes its rows from the view's selection through selectedRows(), which is empty
 * unless the list on screen belongs to the shown host, and then makes its edit with a single call
 * on the document. Delete, duplicate, paste and bulk change tell the user why they cannot go on;
 * shift, drop, copy and cut do nothing without a selection. The last focused widget is remembered
 * so that a menu command still finds its list.
 */
#include "ListCommands.h"

#include "Cp932.h"
#include "DocumentSteps.h"
#include "ExtListModel.h"
#include "FileListModel.h"
#include "HostBulkChange.h"
#include "HostBulkEdit.h"
#include "HostDocument.h"
#include "Messages.h"
#include "Platform.h"
#include "ReportListView.h"
#include "RowClipboard.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QMimeData>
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
    const char* noneToPaste; // the clipboard holds no rows of any list
    const char* goesTo;      // rows of this list pasted into another
};

// The tables are built once and handed out by reference. The last list leaves the switch with
// break and is returned after it, so every path returns a table.
const ListTexts& textsOf(ListCommands::List list) {
    static const ListTexts hosts{"ホスト",
                                 Messages::kSelectHostToDelete,
                                 Messages::kSelectHostToDuplicate,
                                 Messages::kHostsFull,
                                 Messages::kNoHostsToPaste,
                                 Messages::kHostsGoToHostList};
    static const ListTexts files{
        "対象ファイル",       Messages::kSelectFileToDelete, Messages::kSelectFileToDuplicate,
        Messages::kFilesFull, Messages::kNoFilesToPaste,     Messages::kFilesGoToFileList};
    static const ListTexts exts{"拡張子",
                                Messages::kSelectExtToDelete,
                                Messages::kSelectExtToDuplicate,
                                Messages::kExtsFull,
                                Messages::kNoExtsToPaste,
                                Messages::kExtsGoToExtList};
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
    : QObject(window), document_(document), views_(views), window_(window) {
    // Connected with this object as context, so the connection ends with it.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { noteFocus(now); });
}

void ListCommands::noteFocus(QWidget* now) {
    // Alt and a menu's key move the focus to the menu bar, and a menu opened with the
    // mouse moves it nowhere; the list the user was in is the one before either.
    if (now && now->window() == window_ && !qobject_cast<QMenuBar*>(now)) {
        // A null `now`, sent when the program loses the focus, and widgets of other windows do not
        // get here, so coming back from another program or a dialog still finds the same list.
        lastFocus_ = now;
    }
}

// The current row counts as shown only while it is also selected. Qt keeps a current row after its
// selection is taken away, for example by a Ctrl+click on it; then this gives -1, as it does for
// an empty list.
int ListCommands::shownHost() const {
    const int row = views_.hosts->currentRow();
    if (!document_.hosts().isValidIndex(row) ||
        !views_.hosts->selectionModel()->isRowSelected(row, QModelIndex())) {
        return -1;
    }
    return row;
}

// A file or extension list qualifies only when its model points at the very table inside the shown
// host's record; the addresses are compared, not the contents. The row numbers of the view can
// then be used as indexes into that table.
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

// Tells which list a command from the menu or keyboard is meant for. `*list` is written only when
// the result is true, so the caller must not read it otherwise.
bool ListCommands::focusedList(List* list) const {
    const QWidget* focused = window_->focusWidget();
    if (qobject_cast<const QMenuBar*>(focused)) {
        // With the menu bar focused, the list is the one noted by noteFocus() before the focus
        // went there.
        focused = lastFocus_;
    }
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

// Gives the selected rows in ascending order, each once. The callers rely on this: canShift()
// takes the first and last as the topmost and bottommost, and the row count is what the user is
// asked about.
QList<int> ListCommands::selectedRows(List list) const {
    if (!shows(list)) {
        return {};
    }
    QList<int> rows;
    const ReportListView* v = view(list);
    // The selection is a set of ranges in no promised order, which may cover a row more than once.
    // Ranges 4-5, 1-2 and 4-4 give 4, 5, 1, 2, 4, which sorting and unique turn into 1, 2, 4, 5.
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

// Asks first and deletes only on a yes. Without a shown host, the file and extension lists ask for
// a host rather than for a row, since there is no table to choose a row from.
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
    // This can be -1 for the host list, where rows may be selected while the current one is not;
    // only the file and extension cases use it, and they were checked above.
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
    // All rows go in one call, so the indexes need no adjusting here as rows disappear.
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
        // With 250 rows, five copies make 255 and go through; six would make 256 and stop here
        // with nothing copied.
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

// Only the sign of `by` counts: negative asks for a free row above the topmost selected row,
// anything else for one below the bottommost. With rows 0 and 3 of five selected, up is refused
// because 0 is already the top, while down is allowed because 3 is less than 4.
bool ListCommands::canShift(List list, int by) const {
    const QList<int> rows = selectedRows(list);
    if (rows.isEmpty()) {
        return false;
    }
    return by < 0 ? rows.front() > 0 : rows.back() < view(list)->rowCount() - 1;
}

// Asks canShift() again, so a call with no selection or at the edge of the list never reaches the
// document. Passing it also means that a file or extension list has a shown host, so shownHost()
// is not -1 below.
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

// `to` must be an existing row, from 0 to the row count less one; a drop beyond the last row does
// nothing.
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

namespace {

RowClipboard::Kind kindOf(ListCommands::List list) {
    switch (list) {
    case ListCommands::List::Hosts:
        return RowClipboard::Kind::Hosts;
    case ListCommands::List::Files:
        return RowClipboard::Kind::Files;
    case ListCommands::List::Exts:
        break;
    }
    return RowClipboard::Kind::Exts;
}

// The word for the row kind from which cut and paste build the name of their step.
const char* subjectOf(ListCommands::List list) {
    switch (list) {
    case ListCommands::List::Hosts:
        return StepName::kHost;
    case ListCommands::List::Files:
        return StepName::kFile;
    case ListCommands::List::Exts:
        break;
    }
    return StepName::kExt;
}

} // namespace

// Puts the selected rows on the clipboard in list order and leaves the document as it is. An empty
// selection returns early, so what the clipboard held before stays there.
void ListCommands::copy(List list) {
    const QList<int> rows = selectedRows(list);
    if (rows.isEmpty()) {
        return;
    }
    const HostList& hosts = document_.hosts();
    std::unique_ptr<QMimeData> data;
    switch (list) {
    case List::Hosts: {
        // The pointers lead into the document's own records, so the document must not change while
        // they are in use.
        std::vector<const HostRecord*> picked;
        for (int row : rows) {
            picked.push_back(&hosts[row]);
        }
        data = RowClipboard::fromHosts(picked);
        break;
    }
    case List::Files: {
        std::vector<const FileEntry*> picked;
        for (int row : rows) {
            // Rows came back from selectedRows(), so this list is shown and shownHost() is a valid
            // index.
            picked.push_back(&hosts[shownHost()].Files[row]);
        }
        data = RowClipboard::fromFiles(picked);
        break;
    }
    case List::Exts: {
        std::vector<const ExtEntry*> picked;
        for (int row : rows) {
            picked.push_back(&hosts[shownHost()].Exts[row]);
        }
        data = RowClipboard::fromExts(picked);
        break;
    }
    }
    Platform::instance().setClipboard(std::move(data));
}

// Deletes without a question, unlike remove(). The rows are taken once, before the copy, and the
// copy comes before the deletion because copy() reads the rows from the document.
void ListCommands::cut(List list) {
    const QList<int> rows = selectedRows(list);
    if (rows.isEmpty()) {
        return;
    }
    copy(list);
    // The name marks the step as a cut; remove() passes none for the same deletion.
    const QString name = StepName::of(subjectOf(list), StepName::kCut);
    switch (list) {
    case List::Hosts:
        document_.deleteHosts(rows, name);
        break;
    case List::Files:
        document_.deleteFiles(shownHost(), rows, name);
        break;
    case List::Exts:
        document_.deleteExts(shownHost(), rows, name);
        break;
    }
}

// Inserts the clipboard's rows after the current row. The checks run from the cheapest outward: a
// shown host, a list that shows its table, an answer from the clipboard, rows of the right kind,
// and last their decoding and number. A failure at any point leaves the document unchanged.
void ListCommands::paste(List list) {
    if (list != List::Hosts && shownHost() < 0) {
        Messages::Show(Messages::kSelectHost);
        return;
    }
    if (!shows(list)) {
        return;
    }
    const QString& type = RowClipboard::typeOf(kindOf(list));
    const Platform::ClipboardRead read = Platform::instance().readClipboard(type);
    // No answer is kept apart from an answer without our type, so the user is not told that the
    // clipboard holds no rows when it could not be read.
    if (!read.answered) {
        Messages::Show(Messages::kClipboardNoAnswer);
        return;
    }
    if (!read.formats.contains(type)) {
        // Rows of another list go only there; text of another program is no rows at all.
        const RowClipboard::Kind other = RowClipboard::kind(read.formats);
        Messages::Show(other == RowClipboard::Kind::Hosts   ? textsOf(List::Hosts).goesTo
                       : other == RowClipboard::Kind::Files ? textsOf(List::Files).goesTo
                       : other == RowClipboard::Kind::Exts  ? textsOf(List::Exts).goesTo
                                                            : textsOf(list).noneToPaste);
        return;
    }
    // The bytes read are wrapped again under their type, because the decoding functions take a
    // QMimeData.
    QMimeData data;
    data.setData(type, read.data);
    const ReportListView* v = view(list);
    // The host list uses shownHost(), so a current host that is not selected does not count; the
    // other lists take the view's current row, selected or not.
    const int current = list == List::Hosts ? shownHost() : v->currentRow();
    const int count = v->rowCount();
    // With row 2 current in a list of five, the rows go in at 3; with no current row they go in at
    // 5, the end. An empty list gives 0.
    const int at = current >= 0 && current < count ? current + 1 : count;
    const int host = shownHost();
    const QString name = StepName::of(subjectOf(list), StepName::kPaste);
    QString error;
    bool taken = false;
    switch (list) {
    case List::Hosts: {
        HostList rows;
        // The number is checked only after decoding succeeded, since it comes from the decoded
        // rows. Both calls report through the same `error`, and the rows are moved into the
        // document only when both agree, so a paste is taken whole or not at all.
        taken = RowClipboard::toHosts(data, &rows, &error) &&
                RowClipboard::fits(RowClipboard::Kind::Hosts, count, rows.count(), &error);
        if (taken) {
            document_.insertHosts(at, std::move(rows), name);
        }
        break;
    }
    case List::Files: {
        std::vector<FileEntry> rows;
        taken = RowClipboard::toFiles(data, &rows, &error) &&
                RowClipboard::fits(RowClipboard::Kind::Files, count, static_cast<int>(rows.size()),
                                   &error);
        if (taken) {
            document_.insertFiles(host, at, std::move(rows), name);
        }
        break;
    }
    case List::Exts: {
        std::vector<ExtEntry> rows;
        taken = RowClipboard::toExts(data, &rows, &error) &&
                RowClipboard::fits(RowClipboard::Kind::Exts, count, static_cast<int>(rows.size()),
                                   &error);
        if (taken) {
            document_.insertExts(host, at, std::move(rows), name);
        }
        break;
    }
    }
    if (!taken) {
        // Reached only when decoding or the size check refused the rows.
        ShowMessage(error);
    }
}

// Changes chosen fields in all selected hosts at once. It needs a shown host besides the
// selection, because the dialog starts from that host's values; selected rows without one bring
// the same message as no selection.
void ListCommands::changeSelectedHosts() {
    const QList<int> rows = selectedRows(List::Hosts);
    const int current = shownHost();
    if (rows.isEmpty() || current < 0) {
        Messages::Show(Messages::kSelectHost);
        return;
    }
    HostBulkChange change;
    // Cancelling, or accepting with nothing to change, ends here, so no empty step is made.
    if (!THostBulkEdit::run(window_, document_.hosts()[current], static_cast<int>(rows.size()),
                            &change) ||
        change.empty()) {
        return;
    }
    // The function refers to the local `change`, so it must not be kept beyond this method. The
    // flag after it says whether the change carries an extension table.
    document_.changeHosts(
        rows, [&change](HostRecord& host) { change.applyTo(host); }, change.exts.has_value(),
        StepName::of(StepName::kHost, StepName::kBulkChange));
}

// Skipped while the view does not show the shown host's table, where a selection would stand for
// no rows that a command could use.
void ListCommands::selectAll(List list) {
    if (!shows(list)) {
        return;
    }
    view(list)->selectAll();
}

} // namespace tpconf
