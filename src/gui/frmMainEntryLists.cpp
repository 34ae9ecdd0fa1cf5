// The selected host's target files and extension settings: pointing the two lists at a
// host's lists, their double-click dispatch and reordering by drag and drop, one step of
// the document.
#include "frmMain.h"

#include "ExtListModel.h"
#include "FileListModel.h"
#include "ListCommands.h"
#include "ui_frmMain.h"

namespace {

// A list shown anew: from the top, with only the asked row focused and selected. An empty
// list changes neither focus nor selection.
void markShownRow(ReportListView* view, int selIndex, bool takeFocus) {
    view->scrollToTop();
    if (selIndex < 0 || selIndex >= view->rowCount()) {
        view->unmarkRows();
        return;
    }
    if (takeFocus) {
        view->setFocus();
    }
    view->focusAndSelectRow(selIndex);
}

// The current row while it is selected, else the first selected one.
int SelectedOrCurrentRow(const ReportListView* view) {
    const int current = view->currentRow();
    return view->isRowSelected(current) ? current : view->selectedRow();
}

} // namespace

int TfrmMain::SelectedFileIndex() const {
    return SelectedOrCurrentRow(ui->ListViewFile);
}

int TfrmMain::SelectedExtIndex() const {
    return SelectedOrCurrentRow(ui->ListViewEXT);
}

void TfrmMain::ShowFileList(const tpconf::FileList& list, int selIndex) {
    FillFileList(list, selIndex, ListFocus::Take);
}

void TfrmMain::ShowExtList(const tpconf::ExtList& list, int selIndex) {
    FillExtList(list, selIndex, ListFocus::Take);
}

// Another host's list is one reset of the model; the list it shows already is not read
// again, since the model has followed every step made on it.
void TfrmMain::FillFileList(const tpconf::FileList& list, int selIndex, ListFocus focus) {
    fileModel_->show(&list);
    markShownRow(ui->ListViewFile, selIndex, focus == ListFocus::Take);
}

void TfrmMain::FillExtList(const tpconf::ExtList& list, int selIndex, ListFocus focus) {
    extModel_->show(&list);
    markShownRow(ui->ListViewEXT, selIndex, focus == ListFocus::Take);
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
    if (target == ui->ListViewFile) {
        listCommands_->drop(tpconf::ListCommands::List::Files,
                            ui->ListViewFile->rowAt(QPoint(4, y)));
    }
}

void TfrmMain::ListViewEXTEndDrag(QObject* target, int, int y) {
    if (target == ui->ListViewEXT) {
        listCommands_->drop(tpconf::ListCommands::List::Exts, ui->ListViewEXT->rowAt(QPoint(4, y)));
    }
}
