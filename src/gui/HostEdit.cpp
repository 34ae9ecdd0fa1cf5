#include "HostEdit.h"

#include "Cp932.h"
#include "Cp932Validator.h"
#include "Platform.h"
#include "UiFont.h"
#include "frmMain.h"
#include "ui_HostEdit.h"

#include <QLineEdit>

THostEdit* HostEdit = nullptr;

THostEdit::THostEdit(const tpconf::LayoutSettings& layout, QWidget* parent)
    : EditDialog(parent), ui(std::make_unique<Ui::HostEdit>()) {
    ui->setupUi(this);
    setFont(tpconf::UiFont(15));
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5}) {
        label->setFont(tpconf::UiFont(20));
    }
    // Each text must fit its record field with the terminating NUL.
    Cp932Validator::install(ui->Name, 79);
    Cp932Validator::install(ui->Host, 79);
    Cp932Validator::install(ui->UserID, 15);
    Cp932Validator::install(ui->Password, 15);
    Cp932Validator::install(ui->InitDirectry, 240);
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

    tpconf::HostList& hosts = frmMain->Hosts;
    std::unique_ptr<tpconf::HostRecord> added;
    tpconf::HostRecord* record = nullptr;
    if (EditMode) {
        if (!hosts.isValidIndex(EditIndex)) {
            return;
        }
        record = &hosts[EditIndex];
    } else {
        added = tpconf::NewHostRecord();
        record = added.get();
    }

    // Everything is stored into a copy first, so a text that cannot be stored leaves the
    // host exactly as it was. The transfer mode is not touched: a new record starts with
    // binary, and an edited host keeps the mode the user chose for it.
    tpconf::HostBlock block = record->block();
    const QString localFolder = frmMain->LocalDirectryText();
    const bool stored = tpconf::Cp932::toField(block.Name, ui->Name->text()) &&
                        tpconf::Cp932::toField(block.Host, ui->Host->text()) &&
                        tpconf::Cp932::toField(block.UserID, ui->UserID->text()) &&
                        tpconf::Cp932::toField(block.Password, ui->Password->text()) &&
                        tpconf::Cp932::toField(block.InitDirectry, ui->InitDirectry->text());
    if (!stored) {
        tpconf::ShowMessage(QStringLiteral("入力された文字を保存できません"));
        return;
    }
    if (!tpconf::Cp932::toField(block.LocalDirectry, localFolder)) {
        tpconf::ShowMessage(
            QStringLiteral("ファイル保存フォルダーが長すぎるか、保存できない文字を含んでいます"));
        return;
    }
    record->block() = block;
    if (added) {
        EditIndex = hosts.append(std::move(added));
    }

    frmMain->ShowHostList();
    frmMain->ShowHost(EditIndex);
    frmMain->Modified = true;
    accept();
}
