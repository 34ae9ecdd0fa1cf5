#include "HostEdit.h"

#include "Cp932Validator.h"
#include "EditedField.h"
#include "GlyphForGlyph.h"
#include "HostDocument.h"
#include "Platform.h"
#include "UiFont.h"
#include "ui_HostEdit.h"

#include <QLineEdit>

THostEdit* HostEdit = nullptr;

THostEdit::THostEdit(const tpconf::LayoutSettings& layout, QWidget* parent)
    : EditDialog(parent), ui(std::make_unique<Ui::HostEdit>()) {
    ui->setupUi(this);
    setFont(tpconf::UiFont(15));
    // The password edit's style sheet (its "*") stops the dialog's font from reaching it.
    ui->Password->setFont(font());
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5}) {
        label->setFont(tpconf::UiFont(20));
    }
    // Each text must fit its record field with the terminating NUL.
    Cp932Validator::install(ui->Name, 79);
    Cp932Validator::install(ui->Host, 79);
    Cp932Validator::install(ui->UserID, 15);
    Cp932Validator::install(ui->Password, 15);
    Cp932Validator::install(ui->InitDirectry, 240);
    for (QLineEdit* edit : {ui->Name, ui->Host, ui->UserID, ui->InitDirectry}) {
        GlyphForGlyph::followText(edit);
    }
    setUpFrame(ui->Button1, ui->Button2, layout, tpconf::LayoutSettings::HostEditLeft,
               tpconf::LayoutSettings::HostEditTop);
}

THostEdit::~THostEdit() = default;

QLineEdit* THostEdit::Name() const {
    return ui->Name;
}
QLineEdit* THostEdit::Host() const {
    return ui->Host;
}
QLineEdit* THostEdit::UserID() const {
    return ui->UserID;
}
QLineEdit* THostEdit::Password() const {
    return ui->Password;
}
QLineEdit* THostEdit::InitDirectry() const {
    return ui->InitDirectry;
}

void THostEdit::Button1Click() {
    const std::pair<QLineEdit*, const char*> required[] = {
        {ui->Name, "名称が入力されていません"},
        {ui->Host, "ホスト名が入力されていません"},
        {ui->UserID, "ユーザーIDが入力されていません"},
        {ui->Password, "パスワードが入力されていません"},
    };
    for (const auto& [edit, missing] : required) {
        if (edit->text().isEmpty()) {
            tpconf::ShowMessage(QString::fromUtf8(missing));
            return;
        }
    }
    if (!Document || (EditMode && !Document->hosts().isValidIndex(EditIndex))) {
        return;
    }

    // Everything is stored into a copy first, so a text that cannot be stored leaves the
    // host exactly as it was. A text the user left as it was shown keeps its bytes. The
    // open-after-download flag and the transfer mode are not touched: a new host starts
    // with binary, and an edited host keeps the mode the user chose for it.
    tpconf::HostBlock block = EditMode ? Document->hosts()[EditIndex].block() : tpconf::HostBlock{};
    const auto stored = [](auto& field, const QString& text, const QString& label) {
        const tpconf::FieldStore result = tpconf::StoreEdited(field, text);
        tpconf::ReportNotStored(result, label);
        return result == tpconf::FieldStore::Stored;
    };
    if (!stored(block.Name, ui->Name->text(), ui->Label1->text()) ||
        !stored(block.Host, ui->Host->text(), ui->Label2->text()) ||
        !stored(block.UserID, ui->UserID->text(), ui->Label3->text()) ||
        !stored(block.Password, ui->Password->text(), ui->Label4->text()) ||
        !stored(block.InitDirectry, ui->InitDirectry->text(), ui->Label5->text()) ||
        !stored(block.LocalDirectry, LocalFolderText, QStringLiteral("ファイル保存フォルダー"))) {
        return;
    }
    if (EditMode) {
        Document->editHost(EditIndex, block);
    } else {
        auto host = tpconf::NewHostRecord();
        host->block() = block;
        const int added = Document->addHost(std::move(host));
        if (added < 0) {
            return;
        }
        EditIndex = added;
    }
    accept();
}
