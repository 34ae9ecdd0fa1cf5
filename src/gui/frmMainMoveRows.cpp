// Moving the selected row of the focused list up or down with the keyboard: one step of
// the document, as a drop onto the neighbouring row is.
#include "frmMain.h"

#include "ExtListModel.h"
#include "FileListModel.h"
#include "ui_frmMain.h"

using Area = tpconf::HostDocument::Area;

// Works out the move without making it. True means both ends lie in the list; on false, move may
// be filled all the same and must not be used.
bool TfrmMain::focusedRowMove(int by, RowMove* move) const {
    const tpconf::HostList& hosts = document_.hosts();
    const int host = SelectedHostIndex();
    const QWidget* focused = focusWidget();
    if (focused == ui->ListViewHost) {
        *move = {Area::Hosts, -1, host, host + by, hosts.count()};
    } else if (host < 0) {
        // The branches below index hosts by host, so -1 must stop here; the host branch leaves it
        // to the range check at the end.
        return false;
    } else if (focused == ui->ListViewFile && fileModel_->shown() == &hosts[host].Files) {
        // The row number counts only while the view shows this very host's list, hence the
        // comparison of addresses above.
        const int from = SelectedFileIndex();
        *move = {Area::Files, host, from, from + by, hosts[host].Files.count()};
    } else if (focused == ui->ListViewEXT && extModel_->shown() == &hosts[host].Exts) {
        const int from = SelectedExtIndex();
        *move = {Area::Exts, host, from, from + by, hosts[host].Exts.count()};
    } else {
        return false;
    }
    // With three rows, row 2 moved by 1 gives 3 and is refused, as is row 0 moved by -1.
    return move->from >= 0 && move->from < move->count && move->to >= 0 && move->to < move->count;
}

void TfrmMain::moveFocusedRow(int by) {
    RowMove move{};
    if (!focusedRowMove(by, &move)) {
        return;
    }
    switch (move.list) {
    case Area::Hosts:
        document_.moveHost(move.from, move.to);
        break;
    case Area::Files:
        document_.moveFile(move.host, move.from, move.to);
        break;
    case Area::Exts:
        document_.moveExt(move.host, move.from, move.to);
        break;
    case Area::Details:
        break;
    }
}

void TfrmMain::MoveUp1Click() {
    moveFocusedRow(-1);
}

void TfrmMain::MoveDown1Click() {
    moveFocusedRow(1);
}

void TfrmMain::updateMoveCommands() {
    RowMove move{};
    // A step of 0 makes both ends the same row, so this only asks whether a valid row is current.
    const bool canMove = focusedRowMove(0, &move);
    ui->MoveUp1->setEnabled(canMove && move.from > 0);
    ui->MoveDown1->setEnabled(canMove && move.from < move.count - 1);
}
