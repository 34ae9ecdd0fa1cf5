#include "EXTEdit.h"

#include "Cp932Validator.h"
#include "EditedField.h"
#include "GlyphForGlyph.h"
#include "Platform.h"
#include "UiFont.h"
#include "ui_EXTEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TEXTEdit* EXTEdit = nullptr;

namespace {
// What the edit may hold: a short extension, well within its field.
constexpr int kExtNameBytes = 15;
} // namespace

TEXTEdit::TEXTEdit(const tpconf::LayoutSettings& layout, QWidget* parent)
    : EditDialog(parent), ui(std::make_unique<Ui::EXTEdit>()) {
    ui->setupUi(this);
    setFont(tpconf::UiFont(12));
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3}) {
        label->setFont(tpconf::UiFont(16));
    }
    for (QRadioButton* radio :
         {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4}) {
        radio->setFont(tpconf::UiFont(13));
    }
    Cp932Validator::install(ui->EXTName, kExtNameBytes);
    GlyphForGlyph::followText(ui->EXTName);
    setUpFrame(ui->Button1, ui->Button2, layout, tpconf::LayoutSettings::ExtEditLeft,
               tpconf::LayoutSettings::ExtEditTop);
}

TEXTEdit::~TEXTEdit() = default;

QLineEdit* TEXTEdit::EXTName() const {
    return ui->EXTName;
}

QRadioButton* TEXTEdit::RadioButton1() const {
    return ui->RadioButton1;
}

QRadioButton* TEXTEdit::RadioButton2() const {
    return ui->RadioButton2;
}

QRadioButton* TEXTEdit::RadioButton3() const {
    return ui->RadioButton3;
}

QRadioButton* TEXTEdit::RadioButton4() const {
    return ui->RadioButton4;
}

QPushButton* TEXTEdit::Button1() const {
    return ui->Button1;
}

QPushButton* TEXTEdit::Button2() const {
    return ui->Button2;
}

void TEXTEdit::Button1Click() {
    QString text = ui->EXTName->text();
    if (text.isEmpty()) {
        tpconf::ShowMessage(QStringLiteral("拡張子が入力されていません"));
        return;
    }
    // Extensions are kept without their dot. Only one is taken off, after the empty test,
    // so "." registers an empty name; the user sees the shortened text in the edit.
    if (text.startsWith(QLatin1Char('.'))) {
        text.remove(0, 1);
        ui->EXTName->setText(text);
    }
    tpconf::ExtEntry entry{};
    if (!tpconf::EntryToWrite(TargetList, EditMode, EditIndex, &entry)) {
        // Nothing to write into: the caller left the dialog without its list.
        reject();
        return;
    }
    // A name left as it was shown keeps its bytes.
    const tpconf::FieldStore stored = tpconf::StoreEdited(entry.ExtName, text);
    if (stored != tpconf::FieldStore::Stored) {
        tpconf::ReportNotStored(stored, QStringLiteral("拡張子"));
        return;
    }
    entry.Binary = ui->RadioButton2->isChecked() ? 1 : 0;
    entry.ConvOff = ui->RadioButton4->isChecked() ? 1 : 0;
    const int index = tpconf::PutEntry(TargetList, EditMode, EditIndex, entry);
    if (index < 0) {
        return;
    }
    EditIndex = index;
    accept();
}
