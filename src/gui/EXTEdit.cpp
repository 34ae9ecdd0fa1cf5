#include "EXTEdit.h"

#include "ui_EXTEdit.h"

TEXTEdit* EXTEdit = nullptr;

TEXTEdit::TEXTEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::EXTEdit>()) {
    ui->setupUi(this);
}

TEXTEdit::~TEXTEdit() = default;
