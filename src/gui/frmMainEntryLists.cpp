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
    FillFileList(list, selIndex, ListFocus::Take);
}

void TfrmMain::ShowExtList(const tpconf::ExtList& list, int selIndex) {
    FillExtList(list, selIndex, ListFocus::Take);
}

void TfrmMain::FillFileList(const tpconf::FileList& list, int selIndex, ListFocus focus) {
    ReportListView* view = ui->ListViewFile;
    view->refill(list.count(), [&list](int row, QString* cells) {
        cells[0] = Cp932::fromField(list[row].FileName);
    });
    if (!list.isEmpty()) {
        if (focus == ListFocus::Take) {
            view->setFocus();
        }
        view->focusAndSelectRow(selIndex);
    }
}

void TfrmMain::FillExtList(const tpconf::ExtList& list, int selIndex, ListFocus focus) {
    ReportListView* view = ui->ListViewEXT;
    view->refill(list.count(), [this, &list](int row, QString* cells) {
        const tpconf::ExtEntry& entry = list[row];
        cells[0] = Cp932::fromField(entry.ExtName);
        cells[1] = GetFileTypeName(cells[0]);
        // "BINARY" here; the transfer-mode box spells its entry "BAINARY".
        cells[2] = entry.Binary != 0 ? QStringLiteral("BINARY") : QStringLiteral("ASCII");
        cells[3] = entry.ConvOff != 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
    });
    if (!list.isEmpty()) {
        if (focus == ListFocus::Take) {
            view->setFocus();
        }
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
