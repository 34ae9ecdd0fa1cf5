// The selected host's target files and extension settings: refilling the two lists,
// their double-click dispatch and reordering by drag and drop.
#include "frmMain.h"

#include "Cp932.h"
#include "FileTypeName.h"
#include "FixedText.h"
#include "ui_frmMain.h"

using tpconf::Cp932;
using tpconf::FieldText;

int TfrmMain::SelectedFileIndex() const {
    return ui->ListViewFile->selectedRow();
}

int TfrmMain::SelectedExtIndex() const {
    return ui->ListViewEXT->selectedRow();
}

void TfrmMain::ShowFileList(tpconf::FileList& list, int selIndex) {
    ReportListView* view = ui->ListViewFile;
    view->removeAllRows();
    view->setRowCount(list.count());
    for (int i = 0; i < list.count(); ++i) {
        view->setText(i, 0, Cp932::decode(FieldText(list[i].FileName)));
    }
    if (!list.isEmpty()) {
        view->setFocus();
        view->focusAndSelectRow(selIndex);
    }
}

void TfrmMain::ShowExtList(tpconf::ExtList& list, int selIndex) {
    ReportListView* view = ui->ListViewEXT;
    view->removeAllRows();
    view->setRowCount(list.count());
    for (int i = 0; i < list.count(); ++i) {
        const tpconf::ExtEntry& entry = list[i];
        const QString extension = Cp932::decode(FieldText(entry.ExtName));
        view->setText(i, 0, extension);
        view->setText(i, 1, GetFileTypeName(extension));
        // "BINARY" here; the transfer-mode box spells its entry "BAINARY".
        view->setText(i, 2, entry.Binary != 0 ? QStringLiteral("BINARY") : QStringLiteral("ASCII"));
        view->setText(i, 3, entry.ConvOff != 0 ? QStringLiteral("OFF") : QStringLiteral("ON"));
    }
    if (!list.isEmpty()) {
        view->setFocus();
        view->focusAndSelectRow(selIndex);
    }
}

QString TfrmMain::GetFileTypeName(const QString& extension) {
    return tpconf::FileTypeName::of(extension);
}

void TfrmMain::ListViewFileDblClick() {
    if (SelectedHostIndex() < 0) {
        return;
    }
    if (SelectedFileIndex() >= 0) {
        Button6Click();
    } else {
        Button5Click();
    }
}

void TfrmMain::ListViewEXTDblClick() {
    if (SelectedHostIndex() < 0) {
        return;
    }
    if (SelectedExtIndex() >= 0) {
        Button11Click();
    } else {
        Button10Click();
    }
}

bool TfrmMain::ListViewFileDragOver(QObject* source) {
    return source == ui->ListViewFile;
}

bool TfrmMain::ListViewEXTDragOver(QObject* source) {
    return source == ui->ListViewEXT;
}

void TfrmMain::ListViewFileEndDrag(QObject* target, int, int y) {
    if (target != ui->ListViewFile) {
        return;
    }
    tpconf::HostRecord* host = SelectedHost();
    const int to = ui->ListViewFile->rowAt(QPoint(4, y));
    const int from = SelectedFileIndex();
    // Without a host, or with rows that are not the host's, there is nothing to move.
    if (!host || !host->Files.isValidIndex(from) || !host->Files.isValidIndex(to)) {
        return;
    }
    host->Files.move(from, to);
    ShowFileList(host->Files, to);
    Modified = true;
}

void TfrmMain::ListViewEXTEndDrag(QObject* target, int, int y) {
    if (target != ui->ListViewEXT) {
        return;
    }
    tpconf::HostRecord* host = SelectedHost();
    const int to = ui->ListViewEXT->rowAt(QPoint(4, y));
    const int from = SelectedExtIndex();
    if (!host || !host->Exts.isValidIndex(from) || !host->Exts.isValidIndex(to)) {
        return;
    }
    host->Exts.move(from, to);
    ShowExtList(host->Exts, to);
    Modified = true;
}
