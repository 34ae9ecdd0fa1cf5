#include "HostEdit.h"

#include "ui_HostEdit.h"

THostEdit* HostEdit = nullptr;

THostEdit::THostEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::HostEdit>()) {
    ui->setupUi(this);
}

THostEdit::~THostEdit() = default;
