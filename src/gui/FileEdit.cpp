#include "FileEdit.h"

#include "frmMain.h"
#include "ui_FileEdit.h"

TFileEdit* FileEdit = nullptr;

TFileEdit::TFileEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::FileEdit>()) {
    ui->setupUi(this);
    TfrmMain::PlaceDialog(this, tpconf::LayoutSettings::FileEditLeft,
                          tpconf::LayoutSettings::FileEditTop);
}

TFileEdit::~TFileEdit() = default;
