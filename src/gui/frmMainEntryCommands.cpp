#include "frmMain.h"

#include "Cp932.h"
#include "EXTEdit.h"
#include "FileEdit.h"
#include "FixedText.h"
#include "Messages.h"
#include "Platform.h"

#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <memory>

using tpconf::ExtEntry;
using tpconf::ExtList;
using tpconf::FileEntry;
using tpconf::FileList;
using tpconf::HostRecord;
using tpconf::OwnedList;

namespace {

using tpconf::Messages::kExtsFull;
using tpconf::Messages::kFilesFull;

QString EntryName(const FileEntry& entry) {
    return tpconf::Cp932::fromField(entry.FileName);
}
QString EntryName(const ExtEntry& entry) {
    return tpconf::Cp932::fromField(entry.ExtName);
}

// What tells the two entry lists apart for the commands.
template <typename Entry> struct EntryListCommand {
    OwnedList<Entry> HostRecord::*list;
    int (TfrmMain::*selectedIndex)() const;
    void (TfrmMain::*showList)(OwnedList<Entry>&, int);
    const char* fullMessage;
};

const EntryListCommand<FileEntry> kFileCommand{&HostRecord::Files, &TfrmMain::SelectedFileIndex,
                                               &TfrmMain::ShowFileList, kFilesFull};
const EntryListCommand<ExtEntry> kExtCommand{&HostRecord::Exts, &TfrmMain::SelectedExtIndex,
                                             &TfrmMain::ShowExtList, kExtsFull};

// The selected host, or nullptr after telling the user to select one.
HostRecord* HostOrAsk(TfrmMain& window) {
    HostRecord* host = window.SelectedHost();
    if (!host) {
        tpconf::Messages::Show(tpconf::Messages::kSelectHost);
    }
    return host;
}

// The selected host's list with the index of its selected row in `index`; nullptr after
// the message `noHost` when no host is selected, or `noRow` when no row is. A row that is
// not an entry of the host's list gives nullptr without a message.
template <typename Entry>
OwnedList<Entry>* SelectedEntry(TfrmMain& window, const EntryListCommand<Entry>& command,
                                const QString& noHost, const QString& noRow, int* index) {
    HostRecord* host = window.SelectedHost();
    if (!host) {
        tpconf::ShowMessage(noHost);
        return nullptr;
    }
    *index = (window.*command.selectedIndex)();
    if (*index < 0) {
        tpconf::ShowMessage(noRow);
        return nullptr;
    }
    OwnedList<Entry>& list = host->*command.list;
    return list.isValidIndex(*index) ? &list : nullptr;
}

// True when the list takes one more entry; otherwise the user is told why not.
template <typename Entry> bool HasRoom(const OwnedList<Entry>& list, const char* fullMessage) {
    if (list.count() < tpconf::kMaxListItems) {
        return true;
    }
    tpconf::Messages::Show(fullMessage);
    return false;
}

// Hands the dialog its list and mode and shows it; the dialog registers by itself.
template <typename Dialog, typename Entry>
void ShowEntryDialog(Dialog* dialog, OwnedList<Entry>& list, bool editMode, int editIndex,
                     const QString& caption) {
    dialog->setWindowTitle(caption);
    dialog->TargetList = &list;
    dialog->EditMode = editMode;
    if (editMode) {
        dialog->EditIndex = editIndex;
    }
    dialog->exec();
}

template <typename Entry>
void DuplicateEntry(TfrmMain& window, const EntryListCommand<Entry>& command,
                    const char* selectMessage) {
    int index = -1;
    OwnedList<Entry>* list =
        SelectedEntry(window, command, QString::fromUtf8(tpconf::Messages::kSelectHost),
                      QString::fromUtf8(selectMessage), &index);
    if (!list || !HasRoom(*list, command.fullMessage)) {
        return;
    }
    const int copyIndex = list->append(std::make_unique<Entry>((*list)[index]));
    (window.*command.showList)(*list, copyIndex);
    window.Modified = true;
}

template <typename Entry>
void DeleteEntry(TfrmMain& window, const EntryListCommand<Entry>& command,
                 const char* selectMessage) {
    int index = -1;
    OwnedList<Entry>* list =
        SelectedEntry(window, command, QString::fromUtf8(tpconf::Messages::kSelectHost),
                      QString::fromUtf8(selectMessage), &index);
    if (!list) {
        return;
    }
    if (!tpconf::Messages::ConfirmDelete(&window, EntryName((*list)[index]))) {
        return;
    }
    list->removeAt(index);
    // The entry that moved up into the freed place, or the new last one; none when empty.
    (window.*command.showList)(*list, std::min(index, list->count() - 1));
    window.Modified = true;
}

} // namespace

void TfrmMain::Button5Click() {
    HostRecord* host = HostOrAsk(*this);
    if (!host || !HasRoom(host->Files, kFilesFull)) {
        return;
    }
    FileEdit->FileName()->clear();
    FileEdit->RadioButton1()->setChecked(true);
    ShowEntryDialog(FileEdit, host->Files, false, -1, QStringLiteral("ファイルの追加"));
}

void TfrmMain::Button6Click() {
    const QString noSelection = QString::fromUtf8(tpconf::Messages::kSelectFileToEdit);
    int index = -1;
    FileList* files = SelectedEntry(*this, kFileCommand, noSelection, noSelection, &index);
    if (!files) {
        return;
    }
    const FileEntry& entry = (*files)[index];
    FileEdit->FileName()->setText(EntryName(entry));
    (entry.FollowLinks != 0 ? FileEdit->RadioButton2() : FileEdit->RadioButton1())
        ->setChecked(true);
    ShowEntryDialog(FileEdit, *files, true, index, QStringLiteral("ファイルの編集"));
}

void TfrmMain::Button7Click() {
    DuplicateEntry(*this, kFileCommand, tpconf::Messages::kSelectFileToDuplicate);
}

void TfrmMain::Button8Click() {
    DeleteEntry(*this, kFileCommand, tpconf::Messages::kSelectFileToDelete);
}

void TfrmMain::Button10Click() {
    HostRecord* host = HostOrAsk(*this);
    if (!host || !HasRoom(host->Exts, kExtsFull)) {
        return;
    }
    EXTEdit->EXTName()->clear();
    EXTEdit->RadioButton4()->setChecked(true);
    // A host whose default transfer is binary (0) gets binary; any other value ASCII.
    (host->TransMode == 0 ? EXTEdit->RadioButton2() : EXTEdit->RadioButton1())->setChecked(true);
    ShowEntryDialog(EXTEdit, host->Exts, false, -1, QStringLiteral("拡張子の追加"));
}

void TfrmMain::Button11Click() {
    const QString noSelection = QString::fromUtf8(tpconf::Messages::kSelectExtToEdit);
    int index = -1;
    ExtList* exts = SelectedEntry(*this, kExtCommand, noSelection, noSelection, &index);
    if (!exts) {
        return;
    }
    const ExtEntry& entry = (*exts)[index];
    EXTEdit->EXTName()->setText(EntryName(entry));
    (entry.Binary != 0 ? EXTEdit->RadioButton2() : EXTEdit->RadioButton1())->setChecked(true);
    (entry.ConvOff != 0 ? EXTEdit->RadioButton4() : EXTEdit->RadioButton3())->setChecked(true);
    ShowEntryDialog(EXTEdit, *exts, true, index, QStringLiteral("拡張子の編集"));
}

void TfrmMain::Button12Click() {
    DuplicateEntry(*this, kExtCommand, tpconf::Messages::kSelectExtToDuplicate);
}

void TfrmMain::Button13Click() {
    DeleteEntry(*this, kExtCommand, tpconf::Messages::kSelectExtToDelete);
}
