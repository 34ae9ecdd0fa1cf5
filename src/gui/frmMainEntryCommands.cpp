// Add, edit, duplicate and delete the selected host's target files and extension settings.
// Add and edit hand the dialogs their list in the document; duplicate and delete are edits
// of the document themselves.
#include "frmMain.h"

#include "Cp932.h"
#include "EXTEdit.h"
#include "FileEdit.h"
#include "ListCommands.h"
#include "Messages.h"

#include <QLineEdit>
#include <QRadioButton>

using tpconf::ExtEntry;
using tpconf::FileEntry;
using tpconf::HostDocument;
using tpconf::HostRecord;
using tpconf::OwnedList;
namespace Messages = tpconf::Messages;

namespace {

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
    tpconf::ListCommands::List which;
    // Edit works on one row: more selected are refused with this.
    const char* oneRowMessage;
};

const EntryListCommand<FileEntry> kFileCommand{&HostRecord::Files, &TfrmMain::SelectedFileIndex,
                                               tpconf::ListCommands::List::Files,
                                               Messages::kEditOneFile};
const EntryListCommand<ExtEntry> kExtCommand{&HostRecord::Exts, &TfrmMain::SelectedExtIndex,
                                             tpconf::ListCommands::List::Exts,
                                             Messages::kEditOneExt};

// The selected host, or -1 after telling the user to select one.
int HostOrAsk(const TfrmMain& window) {
    const int host = window.SelectedHostIndex();
    if (host < 0) {
        Messages::Show(Messages::kSelectHost);
    }
    return host;
}

// The selected host in `host` and its selected entry in `index`; false after the message
// `noHost` when no host is selected, or `noRow` when no row is. A row that is not an entry
// of the host's list gives false without a message.
template <typename Entry>
bool SelectedEntry(const TfrmMain& window, const EntryListCommand<Entry>& command,
                   const char* noHost, const char* noRow, int* host, int* index) {
    *host = window.SelectedHostIndex();
    if (*host < 0) {
        Messages::Show(noHost);
        return false;
    }
    *index = (window.*command.selectedIndex)();
    if (*index < 0) {
        Messages::Show(noRow);
        return false;
    }
    if (window.listCommands().selectedRows(command.which).size() > 1) {
        Messages::Show(command.oneRowMessage);
        return false;
    }
    return (window.document().hosts()[*host].*command.list).isValidIndex(*index);
}

// True when the list takes one more entry; otherwise the user is told why not.
template <typename Entry> bool HasRoom(const OwnedList<Entry>& list, const char* fullMessage) {
    if (list.count() < tpconf::kMaxListItems) {
        return true;
    }
    Messages::Show(fullMessage);
    return false;
}

// Hands the dialog its list and mode and shows it; the dialog registers by itself.
template <typename Dialog>
void ShowEntryDialog(Dialog* dialog, HostDocument& document, int host, bool editMode, int editIndex,
                     const QString& caption) {
    dialog->setWindowTitle(caption);
    dialog->TargetList = {&document, host};
    dialog->EditMode = editMode;
    if (editMode) {
        dialog->EditIndex = editIndex;
    }
    dialog->exec();
}

} // namespace

void TfrmMain::Button5Click() {
    const int host = HostOrAsk(*this);
    if (host < 0 || !HasRoom(document_.hosts()[host].Files, Messages::kFilesFull)) {
        return;
    }
    FileEdit->FileName()->clear();
    FileEdit->RadioButton1()->setChecked(true);
    ShowEntryDialog(FileEdit, document_, host, false, -1, QStringLiteral("ファイルの追加"));
}

void TfrmMain::Button6Click() {
    int host = -1;
    int index = -1;
    if (!SelectedEntry(*this, kFileCommand, Messages::kSelectFileToEdit,
                       Messages::kSelectFileToEdit, &host, &index)) {
        return;
    }
    const FileEntry& entry = document_.hosts()[host].Files[index];
    FileEdit->FileName()->setText(EntryName(entry));
    (entry.FollowLinks != 0 ? FileEdit->RadioButton2() : FileEdit->RadioButton1())
        ->setChecked(true);
    ShowEntryDialog(FileEdit, document_, host, true, index, QStringLiteral("ファイルの編集"));
}

void TfrmMain::Button7Click() {
    listCommands_->duplicate(tpconf::ListCommands::List::Files);
}

void TfrmMain::Button8Click() {
    listCommands_->remove(tpconf::ListCommands::List::Files);
}

void TfrmMain::Button10Click() {
    const int host = HostOrAsk(*this);
    if (host < 0 || !HasRoom(document_.hosts()[host].Exts, Messages::kExtsFull)) {
        return;
    }
    EXTEdit->EXTName()->clear();
    EXTEdit->RadioButton4()->setChecked(true);
    // A host whose default transfer is binary (0) gets binary; any other value ASCII.
    (document_.hosts()[host].TransMode == 0 ? EXTEdit->RadioButton2() : EXTEdit->RadioButton1())
        ->setChecked(true);
    ShowEntryDialog(EXTEdit, document_, host, false, -1, QStringLiteral("拡張子の追加"));
}

void TfrmMain::Button11Click() {
    int host = -1;
    int index = -1;
    if (!SelectedEntry(*this, kExtCommand, Messages::kSelectExtToEdit, Messages::kSelectExtToEdit,
                       &host, &index)) {
        return;
    }
    const ExtEntry& entry = document_.hosts()[host].Exts[index];
    EXTEdit->EXTName()->setText(EntryName(entry));
    (entry.Binary != 0 ? EXTEdit->RadioButton2() : EXTEdit->RadioButton1())->setChecked(true);
    (entry.ConvOff != 0 ? EXTEdit->RadioButton4() : EXTEdit->RadioButton3())->setChecked(true);
    ShowEntryDialog(EXTEdit, document_, host, true, index, QStringLiteral("拡張子の編集"));
}

void TfrmMain::Button12Click() {
    listCommands_->duplicate(tpconf::ListCommands::List::Exts);
}

void TfrmMain::Button13Click() {
    listCommands_->remove(tpconf::ListCommands::List::Exts);
}
