// The host list and the selected host's details: local folder, open-after-download and
// default transfer mode. A change in a detail control is one edit of the document.
#include "frmMain.h"

#include "Cp932.h"
#include "EditedField.h"
#include "ExtListModel.h"
#include "FileListModel.h"
#include "ListCommands.h"
#include "Messages.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "ui_frmMain.h"

#include <QSignalBlocker>

#include <cstdint>
#include <cstring>

using tpconf::Cp932;

namespace {

// Entries of the TransMode box, which are also the record's byte values.
constexpr int kBinaryEntry = 0;
constexpr int kAsciiEntry = 1;

// What the folder field and the transfer mode say when there is no host to write to.
void askForAHost(QComboBox* transMode) {
    tpconf::Messages::Show(tpconf::Messages::kSelectHost);
    const QSignalBlocker block(transMode);
    transMode->setCurrentIndex(-1);
}

} // namespace

int TfrmMain::SelectedHostIndex() const {
    return listCommands_->shownHost();
}

const tpconf::HostRecord* TfrmMain::SelectedHost() const {
    const int index = SelectedHostIndex();
    return index < 0 ? nullptr : &document_.hosts()[index];
}

void TfrmMain::ShowHostList() {
    // The list reads the hosts in place and has followed every step: there is nothing to
    // fill, only the marks of the rows to clear.
    ui->ListViewHost->unmarkRows();
}

void TfrmMain::ShowHost(int index) {
    if (!document_.hosts().isValidIndex(index)) {
        return;
    }
    const tpconf::HostRecord& host = document_.hosts()[index];

    // Showing a host must not run the detail handlers, which would write it back.
    ui->LocalDirectry->setEnabled(true);
    {
        const QSignalBlocker block(ui->LocalDirectry);
        ui->LocalDirectry->setText(Cp932::fromField(host.LocalDirectry));
    }
    {
        const QSignalBlocker block(ui->CheckBox1);
        ui->CheckBox1->setChecked(host.AutoOpen != 0);
    }
    {
        // A byte other than 0 or 1 (from a file) shows no entry.
        const auto mode = static_cast<std::int8_t>(host.TransMode);
        const QSignalBlocker block(ui->TransMode);
        ui->TransMode->setCurrentIndex(mode == kBinaryEntry || mode == kAsciiEntry ? mode : -1);
    }

    // The host list takes the keyboard focus back below: passing it through the two
    // lists on the way, as showing them on their own does, would only make all three
    // lists and their frames paint themselves again.
    FillFileList(host.Files, 0, ListFocus::Leave);
    FillExtList(host.Exts, 0, ListFocus::Leave);

    ui->ListViewHost->setFocus();
    // A host among several selected rows is only made current; the others stay selected.
    if (ui->ListViewHost->isRowSelected(index)) {
        ui->ListViewHost->selectRows(listCommands_->selectedRows(tpconf::ListCommands::List::Hosts),
                                     index);
    } else {
        ui->ListViewHost->focusAndSelectRow(index);
    }
    document_.setLastHostIndex(index);
    // Typing in the folder field from here on is a step of its own.
    ++folderVisit_;
}

void TfrmMain::ShowNoHost() {
    // The host list shows what the document holds, which is no host by now or a new set
    // of hosts about to be shown.
    ui->ListViewHost->unmarkRows();
    fileModel_->show(nullptr);
    extModel_->show(nullptr);
    {
        const QSignalBlocker block(ui->LocalDirectry);
        ui->LocalDirectry->clear();
    }
    const QSignalBlocker block(ui->TransMode);
    ui->TransMode->setCurrentIndex(-1);
}

void TfrmMain::ListViewHostClick() {
    const int index = SelectedHostIndex();
    if (index >= 0) {
        ShowHost(index);
        return;
    }
    // Ctrl+click took the current row out of several: the host shown stays while it is
    // selected, else the first selected one is shown.
    const QList<int> rows = listCommands_->selectedRows(tpconf::ListCommands::List::Hosts);
    if (!rows.isEmpty()) {
        const int last = document_.lastHostIndex();
        ShowHost(rows.contains(last) ? last : rows.front());
        return;
    }
    // A click beside the rows took the selection away; the details still show the last
    // host, so its row is selected again.
    if (document_.hosts().isValidIndex(document_.lastHostIndex())) {
        ui->ListViewHost->selectRowOnly(document_.lastHostIndex());
    }
}

void TfrmMain::ListViewHostDblClick() {
    if (SelectedHostIndex() >= 0) {
        Button2Click();
    } else {
        Button1Click();
    }
}

bool TfrmMain::ListViewHostDragOver(QObject* source) {
    return source == ui->ListViewHost;
}

void TfrmMain::ListViewHostEndDrag(QObject* target, int, int y) {
    if (target != ui->ListViewHost) {
        return;
    }
    // The selected hosts go onto the row dropped on as a block, their order kept.
    listCommands_->drop(tpconf::ListCommands::List::Hosts, ui->ListViewHost->rowAt(QPoint(4, y)));
}

void TfrmMain::LocalDirectryKeyUp() {
    const int index = SelectedHostIndex();
    if (index < 0) {
        askForAHost(ui->TransMode);
        return;
    }
    // Every key release stores the whole text, also one that changed nothing. A text left
    // as it was shown keeps its bytes; one that cannot be stored (set from elsewhere, not
    // typed) is left out of the record rather than cut.
    char field[sizeof(tpconf::HostBlock::LocalDirectry)];
    std::memcpy(field, document_.hosts()[index].LocalDirectry, sizeof field);
    if (tpconf::StoreEdited(field, ui->LocalDirectry->text()) == tpconf::FieldStore::Stored) {
        document_.setLocalDirectry(index, field, folderVisit_);
    }
}

void TfrmMain::CheckBox1MouseUp() {
    const int index = SelectedHostIndex();
    if (index < 0) {
        return;
    }
    document_.setAutoOpen(index, ui->CheckBox1->isChecked() ? 1 : 0);
}

void TfrmMain::TransModeChange() {
    const int index = SelectedHostIndex();
    if (index < 0) {
        askForAHost(ui->TransMode);
        return;
    }
    document_.setTransMode(index, ui->TransMode->currentIndex() == kBinaryEntry ? 0 : 1);
}

void TfrmMain::Button9Click() {
    const int index = SelectedHostIndex();
    if (index < 0) {
        tpconf::Messages::Show(tpconf::Messages::kSelectHost);
        return;
    }
    const QString path = BrowseFolder();
    if (path.isEmpty()) {
        return;
    }
    // The record holds 259 bytes of CP932; a longer path, or one with characters CP932
    // cannot hold, would be stored damaged.
    char field[sizeof(tpconf::HostBlock::LocalDirectry)];
    if (Cp932::store(field, path) != tpconf::FieldStore::Stored) {
        tpconf::ShowMessage(QStringLiteral(
            "このフォルダは指定できません（パスが長すぎるか、使えない文字が含まれています）"));
        return;
    }
    {
        const QSignalBlocker block(ui->LocalDirectry);
        ui->LocalDirectry->setText(path);
    }
    // A step of its own, not merged with typing in the field.
    document_.setLocalDirectry(index, field, -1);
}

QString TfrmMain::BrowseFolder() {
    // The picker always opens on the program's "ReciveFiles" folder, whatever folder the
    // host already has.
    return tpconf::Platform::instance().browseFolder(
        this, QStringLiteral("フォルダを選択してください"),
        tpconf::ProgramFolder::path() + QStringLiteral("/ReciveFiles"));
}

void TfrmMain::ClearAll() {
    // The views are emptied before the hosts go, so no row outlives its host. The file
    // name, the host shown last and whether there are unsaved changes stay as they were;
    // New sets them afresh.
    ShowNoHost();
    document_.reset(tpconf::HostList(), document_.isModified());
}
