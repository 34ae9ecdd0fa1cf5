// Add, edit, duplicate and delete hosts. Add and edit hand the host dialog the document;
// duplicate and delete are edits of the document themselves.
#include "frmMain.h"

#include "Cp932.h"
#include "HostEdit.h"
#include "ListCommands.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "ui_frmMain.h"

#include <QLineEdit>

namespace {

template <std::size_t N> void showField(QLineEdit* edit, const char (&field)[N]) {
    edit->setText(tpconf::Cp932::fromField(field));
}

// A host data file counts its hosts in one byte, so a 256th host could never be saved.
// It is refused before any work goes into it.
bool refuseWhenHostListFull(const tpconf::HostList& hosts) {
    if (hosts.count() < tpconf::kMaxListItems) {
        return false;
    }
    tpconf::Messages::Show(tpconf::Messages::kHostsFull);
    return true;
}

} // namespace

void TfrmMain::Button1Click() {
    if (refuseWhenHostListFull(document_.hosts())) {
        return;
    }
    HostEdit->setWindowTitle(QStringLiteral("ホストの追加"));
    for (QLineEdit* edit : {HostEdit->Name(), HostEdit->Host(), HostEdit->UserID(),
                            HostEdit->Password(), HostEdit->InitDirectry()}) {
        edit->clear();
    }
    HostEdit->EditMode = false;
    // A new host starts with the program folder and without opening it after a download;
    // the dialog takes the folder from this field. A program folder that the record cannot
    // hold (a character without a Shift-JIS form, or too long) would make every new host
    // impossible to register, so the field starts empty then.
    const QString programFolder = tpconf::ProgramFolder::path();
    tpconf::HostBlock probe{};
    const bool fits =
        tpconf::Cp932::store(probe.LocalDirectry, programFolder) == tpconf::FieldStore::Stored;
    ui->LocalDirectry->setText(fits ? programFolder : QString());
    ui->CheckBox1->setChecked(false);
    HostEdit->Document = &document_;
    HostEdit->LocalFolderText = ui->LocalDirectry->text();
    HostEdit->exec();
    ListViewHostClick();
}

void TfrmMain::Button2Click() {
    const int i = SelectedHostIndex();
    if (i < 0) {
        tpconf::Messages::Show(tpconf::Messages::kSelectHostToEdit);
        return;
    }
    if (listCommands_->selectedRows(tpconf::ListCommands::List::Hosts).size() > 1) {
        tpconf::Messages::Show(tpconf::Messages::kEditOneHost);
        return;
    }
    HostEdit->setWindowTitle(QStringLiteral("ホストの編集"));
    const tpconf::HostRecord& host = document_.hosts()[i];
    showField(HostEdit->Name(), host.Name);
    showField(HostEdit->Host(), host.Host);
    showField(HostEdit->UserID(), host.UserID);
    showField(HostEdit->Password(), host.Password);
    showField(HostEdit->InitDirectry(), host.InitDirectry);
    HostEdit->EditMode = true;
    HostEdit->EditIndex = i;
    HostEdit->Document = &document_;
    HostEdit->LocalFolderText = ui->LocalDirectry->text();
    HostEdit->exec();
}

void TfrmMain::Button3Click() {
    listCommands_->duplicate(tpconf::ListCommands::List::Hosts);
}

void TfrmMain::Button4Click() {
    // The window shows the host that moved up into the place, or the new last one; when
    // none is left it is blanked, and the hosts do not count as changed by this.
    listCommands_->remove(tpconf::ListCommands::List::Hosts);
}
