#include "frmMain.h"

#include "frmCM.h"
#include "ui_frmMain.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmMain>()) {
    ui->setupUi(this);
    frmMain = this;
    connectControls();
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
    if (frmMain == this) {
        frmMain = nullptr;
    }
}

void TfrmMain::connectControls() {}

void TfrmMain::FormCreate() {
    ShowSplash();
    ReadLayoutSettings();
    Hosts.clear();
    LastHostIndex = -1;
}

void TfrmMain::FormShow() {
    TfrmCM::create(this);
}

bool TfrmMain::FormCloseQuery() {
    return true;
}

void TfrmMain::FormClose() {
    WriteLayoutSettings();
}

void TfrmMain::FormDestroy() {
    Hosts.clear();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TfrmMain::AboutClick() {}
void TfrmMain::CMClick() {}
void TfrmMain::HELPClick() {}
