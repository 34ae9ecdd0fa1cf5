#include "frmAbout.h"

#include "ui_frmAbout.h"

TfrmAbout* frmAbout = nullptr;

TfrmAbout::TfrmAbout(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmAbout>()) {
    ui->setupUi(this);
}

TfrmAbout::~TfrmAbout() = default;
