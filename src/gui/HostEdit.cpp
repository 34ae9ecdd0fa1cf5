#include "HostEdit.h"

#include "frmMain.h"
#include "ui_HostEdit.h"

THostEdit* HostEdit = nullptr;

THostEdit::THostEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::HostEdit>()) {
    ui->setupUi(this);
    TfrmMain::PlaceDialog(this, tpconf::LayoutSettings::HostEditLeft,
                          tpconf::LayoutSettings::HostEditTop);
}

THostEdit::~THostEdit() = default;
