#include "frmLogo.h"

#include "ui_frmLogo.h"

int TfrmLogo::DisplayMs = 2000;


TfrmLogo::TfrmLogo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmLogo>()) {
    ui->setupUi(this);
}

TfrmLogo::~TfrmLogo() = default;
