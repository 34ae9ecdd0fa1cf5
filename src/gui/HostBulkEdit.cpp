#include "HostBulkEdit.h"

#include "Cp932.h"
#include "Cp932Validator.h"
#include "EditedField.h"
#include "GlyphForGlyph.h"
#include "HandlerGuard.h"
#include "Platform.h"
#include "UiFont.h"
#include "ui_HostBulkEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using tpconf::Cp932;

namespace {

// Entries of the two lists, which are also the record's byte values of the transfer mode.
constexpr int kOpenEntry = 0;   // AutoOpen 1
constexpr int kBinaryEntry = 0; // TransMode 0

} // namespace

THostBulkEdit::THostBulkEdit(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::HostBulkEdit>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setSizeGripEnabled(false);
    setFont(tpconf::UiFont(15));
    // The password edit's style sheet (its "*") stops the dialog's font from reaching it.
    ui->Password->setFont(font());
    // Each text must fit its record field with the terminating NUL, as in the host dialog
    // and the main window's folder field.
    Cp932Validator::install(ui->UserID, 15);
    Cp932Validator::install(ui->Password, 15);
    Cp932Validator::install(ui->InitDirectry, 240);
    Cp932Validator::install(ui->LocalDirectry, 240);
    for (QLineEdit* edit : {ui->UserID, ui->InitDirectry, ui->LocalDirectry}) {
        GlyphForGlyph::followText(edit);
    }
    const std::pair<QCheckBox*, QWidget*> fields[] = {
        {ui->chkUserID, ui->UserID},
        {ui->chkPassword, ui->Password},
        {ui->chkInitDirectry, ui->InitDirectry},
        {ui->chkLocalDirectry, ui->LocalDirectry},
        {ui->chkAutoOpen, ui->AutoOpen},
        {ui->chkTransMode, ui->TransMode},
        {ui->chkExts, ui->ExtsHost},
    };
    for (const auto& [tick, editor] : fields) {
        connect(tick, &QCheckBox::toggled, editor, &QWidget::setEnabled);
        connect(tick, &QCheckBox::toggled, this, [this] { ticksChanged(); });
        // A field is ticked to be typed into: the cursor goes there, its text selected so
        // that typing replaces it.
        connect(tick, &QCheckBox::toggled, editor, [editor = editor](bool on) {
            if (on && editor->focusPolicy() != Qt::NoFocus) {
                editor->setFocus(Qt::TabFocusReason);
            }
        });
    }
    connect(ui->Button1, &QPushButton::clicked, this, tpconf::Guarded([this] { changeClicked(); }));
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

THostBulkEdit::~THostBulkEdit() = default;

bool THostBulkEdit::run(QWidget* owner, const tpconf::HostRecord& current, int selectedCount,
                        tpconf::HostBulkChange* out) {
    THostBulkEdit dialog(owner);
    dialog.preset(current, selectedCount);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    *out = dialog.change();
    return true;
}

void THostBulkEdit::preset(const tpconf::HostRecord& current, int selectedCount) {
    current_ = current.block();
    currentExts_ = tpconf::HostBulkChange::extsOf(current);
    change_ = tpconf::HostBulkChange{};
    for (QCheckBox* tick : {ui->chkUserID, ui->chkPassword, ui->chkInitDirectry,
                            ui->chkLocalDirectry, ui->chkAutoOpen, ui->chkTransMode, ui->chkExts}) {
        tick->setChecked(false);
    }
    ui->Count->setText(QStringLiteral("選択した %1 件のホストを変更します").arg(selectedCount));
    ui->UserID->setText(Cp932::fromField(current_.UserID));
    ui->Password->setText(Cp932::fromField(current_.Password));
    ui->InitDirectry->setText(Cp932::fromField(current_.InitDirectry));
    ui->LocalDirectry->setText(Cp932::fromField(current_.LocalDirectry));
    ui->AutoOpen->setCurrentIndex(current_.AutoOpen != 0 ? kOpenEntry : 1 - kOpenEntry);
    ui->TransMode->setCurrentIndex(current_.TransMode == 0 ? kBinaryEntry : 1 - kBinaryEntry);
    ui->ExtsHost->setText(QStringLiteral("「%1」の拡張子設定（%2 件）")
                              .arg(Cp932::fromField(current_.Name))
                              .arg(currentExts_.size()));
    ticksChanged();
}

void THostBulkEdit::ticksChanged() {
    // With nothing ticked there is nothing to change.
    bool any = false;
    for (QCheckBox* tick : {ui->chkUserID, ui->chkPassword, ui->chkInitDirectry,
                            ui->chkLocalDirectry, ui->chkAutoOpen, ui->chkTransMode, ui->chkExts}) {
        any = any || tick->isChecked();
    }
    ui->Button1->setEnabled(any);
}

void THostBulkEdit::changeClicked() {
    // A host must keep a user ID and a password, as the host dialog requires.
    const std::pair<QCheckBox*, std::pair<QLineEdit*, const char*>> required[] = {
        {ui->chkUserID, {ui->UserID, "ユーザーIDが入力されていません"}},
        {ui->chkPassword, {ui->Password, "パスワードが入力されていません"}},
    };
    for (const auto& [tick, field] : required) {
        if (tick->isChecked() && field.first->text().isEmpty()) {
            tpconf::ShowMessage(QString::fromUtf8(field.second));
            return;
        }
    }
    // Stored into a copy of the current host's block: a text left as shown keeps its
    // bytes, and nothing is taken unless every ticked text can be stored.
    tpconf::HostBlock block = current_;
    const auto stored = [](auto& field, const QLineEdit* edit, const QCheckBox* tick) {
        if (!tick->isChecked()) {
            return true;
        }
        const tpconf::FieldStore result = tpconf::StoreEdited(field, edit->text());
        tpconf::ReportNotStored(result, tick->text());
        return result == tpconf::FieldStore::Stored;
    };
    if (!stored(block.UserID, ui->UserID, ui->chkUserID) ||
        !stored(block.Password, ui->Password, ui->chkPassword) ||
        !stored(block.InitDirectry, ui->InitDirectry, ui->chkInitDirectry) ||
        !stored(block.LocalDirectry, ui->LocalDirectry, ui->chkLocalDirectry)) {
        return;
    }
    tpconf::HostBulkChange change;
    if (ui->chkUserID->isChecked()) {
        change.userId = tpconf::FieldBytes(block.UserID);
    }
    if (ui->chkPassword->isChecked()) {
        change.password = tpconf::FieldBytes(block.Password);
    }
    if (ui->chkInitDirectry->isChecked()) {
        change.initialDirectory = tpconf::FieldBytes(block.InitDirectry);
    }
    if (ui->chkLocalDirectry->isChecked()) {
        change.localFolder = tpconf::FieldBytes(block.LocalDirectry);
    }
    if (ui->chkAutoOpen->isChecked()) {
        change.autoOpen = ui->AutoOpen->currentIndex() == kOpenEntry ? 1 : 0;
    }
    if (ui->chkTransMode->isChecked()) {
        change.transferMode = ui->TransMode->currentIndex() == kBinaryEntry ? 0 : 1;
    }
    if (ui->chkExts->isChecked()) {
        change.exts = currentExts_;
    }
    change_ = std::move(change);
    accept();
}
