#include "frmCM.h"

#include "ui_frmCM.h"

TfrmCM* frmCM = nullptr;

TfrmCM::TfrmCM(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmCM>()) {
    ui->setupUi(this);
}

TfrmCM::~TfrmCM() = default;
