// The selected host's target files and extension settings: refilling the two lists,
// their double-click dispatch and reordering by drag and drop, one step of the document.
#include "frmMain.h"

#include "Cp932.h"
#include "FileTypeName.h"
#include "ui_frmMain.h"

using tpconf::Cp932;

int TfrmMain::SelectedFileIndex() const {
    return ui->ListViewFile->selectedRow();
}

int TfrmMain::SelectedExtIndex() const {
    return ui->ListViewEXT->selectedRow();
}

void TfrmMain::ShowFileList(const tpconf::FileList& list, int selIndex) {
    ReportListView* view = ui->ListViewFile;
    view->removeAllRows();
    view->setRowCount(list.count());
    for (int i = 0; i < list.count(); ++i) {
        view->setText(i, 0, Cp932::fromField(list[i].FileName));
    }
    if (!list.isEmpty()) {
        view->setFocus();
        view->focusAndSelectRow(selIndex);
    }
}

void TfrmMain::ShowExtList(const tpconf::ExtList& list, int selIndex) {
    ReportListView* view = ui->ListViewEXT;
    view->removeAllRows();
    view->setRowCount(list.count());
    for (int i = 0; i < list.count(); ++i) {
        const tpconf::ExtEntry& entry = list[i];
        const QString extension = Cp932::fromField(entry.ExtName);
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
    const tpconf::HostRecord* host = SelectedHost();
    int from = -1;
    int to = -1;
    if (target != ui->ListViewFile || !host ||
        !ui->ListViewFile->dropMove(host->Files.count(), y, &from, &to)) {
        return;
    }
    document_.moveFile(SelectedHostIndex(), from, to);
}

void TfrmMain::ListViewEXTEndDrag(QObject* target, int, int y) {
    const tpconf::HostRecord* host = SelectedHost();
    int from = -1;
    int to = -1;
    if (target != ui->ListViewEXT || !host ||
        !ui->ListViewEXT->dropMove(host->Exts.count(), y, &from, &to)) {
        return;
    }
    document_.moveExt(SelectedHostIndex(), from, to);
}
