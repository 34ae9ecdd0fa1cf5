#include "EXTEdit.h"

#include "Cp932.h"
#include "Cp932Validator.h"
#include "DialogKeys.h"
#include "FixedText.h"
#include "HandlerGuard.h"
#include "Platform.h"
#include "UiFont.h"
#include "frmMain.h"
#include "ui_EXTEdit.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

TEXTEdit* EXTEdit = nullptr;

namespace {
// What the edit may hold: a short extension, well within its field.
constexpr int kExtNameBytes = 15;
} // namespace

TEXTEdit::TEXTEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::EXTEdit>()) {
    ui->setupUi(this);
    Label1 = ui->Label1;
    EXTName = ui->EXTName;
    Label2 = ui->Label2;
    Panel1 = ui->Panel1;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    Label3 = ui->Label3;
    RadioButton3 = ui->RadioButton3;
    RadioButton4 = ui->RadioButton4;
    Button1 = ui->Button1;
    Button2 = ui->Button2;

    setFont(tpconf::UiFont(12));
    for (QLabel* label : {Label1, Label2, Label3}) {
        label->setFont(tpconf::UiFont(16));
    }
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        radio->setFont(tpconf::UiFont(13));
    }
    Cp932Validator::install(EXTName, kExtNameBytes);
    new DialogKeys(this);

    connect(Button1, &QPushButton::clicked, this, tpconf::Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, tpconf::Guarded([this] { Button2Click(); }));
}

TEXTEdit::~TEXTEdit() = default;

void TEXTEdit::Button1Click() {
    QString text = EXTName->text();
    if (text.isEmpty()) {
        tpconf::ShowMessage(QStringLiteral("拡張子が入力されていません"));
        return;
    }
    // Extensions are kept without their dot. Only one is taken off, after the empty test,
    // so "." registers an empty name; the user sees the shortened text in the edit.
    if (text.startsWith(QLatin1Char('.'))) {
        text.remove(0, 1);
        EXTName->setText(text);
    }
    if (!TargetList || (EditMode && !TargetList->isValidIndex(EditIndex))) {
        // Nothing to write into: the caller left the dialog without its list.
        reject();
        return;
    }
    // The edit keeps typed text within the field; a name put there from a damaged file may
    // not be, and is refused rather than cut or turned into "?".
    std::string bytes;
    if (!tpconf::Cp932::encode(text, &bytes)) {
        tpconf::ShowMessage(QStringLiteral("拡張子にShift-JISで表せない文字が含まれています"));
        return;
    }
    tpconf::ExtEntry entry = EditMode ? (*TargetList)[EditIndex] : tpconf::ExtEntry{};
    if (!tpconf::StoreText(entry.ExtName, bytes)) {
        tpconf::ShowMessage(QStringLiteral("拡張子が長すぎます"));
        return;
    }
    entry.Binary = RadioButton2->isChecked() ? 1 : 0;
    entry.ConvOff = RadioButton4->isChecked() ? 1 : 0;

    if (EditMode) {
        (*TargetList)[EditIndex] = entry;
    } else {
        EditIndex = TargetList->append(std::make_unique<tpconf::ExtEntry>(entry));
    }
    frmMain->ShowExtList(*TargetList, EditIndex);
    frmMain->Modified = true;
    accept();
}

void TEXTEdit::Button2Click() {
    reject();
}
