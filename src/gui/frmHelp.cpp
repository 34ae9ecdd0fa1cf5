#include "frmHelp.h"

#include "ui_frmHelp.h"

TfrmHelp* frmHelp = nullptr;

TfrmHelp::TfrmHelp(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmHelp>()) {
    ui->setupUi(this);
}

TfrmHelp::~TfrmHelp() = default;
