#include "FileEdit.h"

#include "ui_FileEdit.h"

TFileEdit* FileEdit = nullptr;

TFileEdit::TFileEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::FileEdit>()) {
    ui->setupUi(this);
}

TFileEdit::~TFileEdit() = default;
