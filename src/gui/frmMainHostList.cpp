// The host list and the selected host's details: local folder, open-after-download and
// default transfer mode. Changes in the detail controls go straight into the record.
#include "frmMain.h"

#include "Cp932.h"
#include "Messages.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "ui_frmMain.h"

#include <QSignalBlocker>

#include <cstdint>

using tpconf::Cp932;
using tpconf::ShowMessage;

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
    const int row = ui->ListViewHost->selectedRow();
    return Hosts.isValidIndex(row) ? row : -1;
}

tpconf::HostRecord* TfrmMain::SelectedHost() {
    const int index = SelectedHostIndex();
    return index < 0 ? nullptr : &Hosts[index];
}

QString TfrmMain::LocalDirectryText() const {
    return ui->LocalDirectry->text();
}

void TfrmMain::ShowHostList() {
    ReportListView* list = ui->ListViewHost;
    list->removeAllRows();
    list->setRowCount(Hosts.count());
    for (int i = 0; i < Hosts.count(); ++i) {
        const tpconf::HostRecord& host = Hosts[i];
        list->setText(i, 0, Cp932::fromField(host.Name));
        list->setText(i, 1, Cp932::fromField(host.Host));
        list->setText(i, 2, Cp932::fromField(host.UserID));
    }
    list->clearSelection();
}

void TfrmMain::ShowHost(int index) {
    if (!Hosts.isValidIndex(index)) {
        return;
    }
    tpconf::HostRecord& host = Hosts[index];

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

    ShowFileList(host.Files, 0);
    ShowExtList(host.Exts, 0);

    ui->ListViewHost->setFocus();
    ui->ListViewHost->focusAndSelectRow(index);
    LastHostIndex = index;
}

void TfrmMain::ListViewHostClick() {
    const int index = SelectedHostIndex();
    if (index >= 0) {
        ShowHost(index);
        return;
    }
    // A click beside the rows took the selection away; the details still show the last
    // host, so its row is selected again.
    if (Hosts.isValidIndex(LastHostIndex)) {
        ui->ListViewHost->selectRowOnly(LastHostIndex);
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
    const int to = ui->ListViewHost->moveSelectedTo(Hosts, y);
    if (to < 0) {
        return;
    }
    ShowHostList();
    ShowHost(to);
    Modified = true;
}

void TfrmMain::LocalDirectryKeyUp() {
    tpconf::HostRecord* host = SelectedHost();
    if (!host) {
        askForAHost(ui->TransMode);
        return;
    }
    // The edit admits only what fits the field in CP932; a text set from elsewhere that
    // does not is left out of the record rather than cut.
    if (Cp932::toField(host->LocalDirectry, ui->LocalDirectry->text())) {
        Modified = true;
    }
}

void TfrmMain::CheckBox1MouseUp() {
    tpconf::HostRecord* host = SelectedHost();
    if (!host) {
        return;
    }
    host->AutoOpen = ui->CheckBox1->isChecked() ? 1 : 0;
    Modified = true;
}

void TfrmMain::TransModeChange() {
    tpconf::HostRecord* host = SelectedHost();
    if (!host) {
        askForAHost(ui->TransMode);
        return;
    }
    host->TransMode = ui->TransMode->currentIndex() == kBinaryEntry ? 0 : 1;
    Modified = true;
}

void TfrmMain::Button9Click() {
    tpconf::HostRecord* host = SelectedHost();
    if (!host) {
        tpconf::Messages::Show(tpconf::Messages::kSelectHost);
        return;
    }
    const QString path = BrowseFolder();
    if (path.isEmpty()) {
        return;
    }
    // The record holds 259 bytes of CP932; a longer path, or one with characters CP932
    // cannot hold, would be stored damaged.
    if (!Cp932::toField(host->LocalDirectry, path)) {
        ShowMessage(QStringLiteral(
            "このフォルダは指定できません（パスが長すぎるか、使えない文字が含まれています）"));
        return;
    }
    {
        const QSignalBlocker block(ui->LocalDirectry);
        ui->LocalDirectry->setText(path);
    }
    Modified = true;
}

QString TfrmMain::BrowseFolder() {
    // The picker always opens on the program's "ReciveFiles" folder, whatever folder the
    // host already has.
    return tpconf::Platform::instance().browseFolder(
        this, QStringLiteral("フォルダを選択してください"),
        tpconf::ProgramFolder::path() + QStringLiteral("/ReciveFiles"));
}

void TfrmMain::ClearAll() {
    // The host list is emptied before the records go, so no row outlives its host.
    ui->ListViewHost->removeAllRows();
    Hosts.clear();
    ui->ListViewFile->removeAllRows();
    ui->ListViewEXT->removeAllRows();
    {
        const QSignalBlocker block(ui->LocalDirectry);
        ui->LocalDirectry->clear();
    }
    const QSignalBlocker block(ui->TransMode);
    ui->TransMode->setCurrentIndex(-1);
}
