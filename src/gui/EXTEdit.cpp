#include "EXTEdit.h"

#include "frmMain.h"
#include "ui_EXTEdit.h"

TEXTEdit* EXTEdit = nullptr;

TEXTEdit::TEXTEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::EXTEdit>()) {
    ui->setupUi(this);
    TfrmMain::PlaceDialog(this, tpconf::LayoutSettings::ExtEditLeft,
                          tpconf::LayoutSettings::ExtEditTop);
}

TEXTEdit::~TEXTEdit() = default;
