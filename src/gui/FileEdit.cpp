/*
 * Runs the dialog for one target file's name and its symbolic-link choice. Button3Click may fill
 * the name from the server, and Button1Click registers: it takes a copy of the entry, stores the
 * name and the link choice into it and puts it back through the document. Until that last step
 * nothing is written, so each refusal before it leaves the document as it was.
 */
#include "FileEdit.h"

#include "Cp932Validator.h"
#include "EditedField.h"
#include "GlyphForGlyph.h"
#include "HandlerGuard.h"
#include "HostDocument.h"
#include "Platform.h"
#include "ServerFileDialog.h"
#include "UiFont.h"
#include "ui_FileEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>

TFileEdit* FileEdit = nullptr;

namespace {
// What the edit may hold: a file name within its field, with room for the NUL.
constexpr int kFileNameBytes = 240;
} // namespace

TFileEdit::TFileEdit(const tpconf::LayoutSettings& layout, QWidget* parent)
    : EditDialog(parent), ui(std::make_unique<Ui::FileEdit>()) {
    ui->setupUi(this);
    setFont(tpconf::UiFont(12));
    // These four get a larger font of their own, which the dialog's 12 pixel font set above does
    // not override.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Label1, ui->Label2, ui->RadioButton1,
                                                      ui->RadioButton2}) {
        w->setFont(tpconf::UiFont(16));
    }
    Cp932Validator::install(ui->FileName, kFileNameBytes);
    GlyphForGlyph::followText(ui->FileName);
    setUpFrame(ui->Button1, ui->Button2, layout, tpconf::LayoutSettings::FileEditLeft,
               tpconf::LayoutSettings::FileEditTop);
    connect(ui->Button3, &QPushButton::clicked, this, tpconf::Guarded([this] { Button3Click(); }));
}

// Defined here, where ui_FileEdit.h makes Ui::FileEdit complete; the unique_ptr cannot delete the
// forward-declared type in the header.
TFileEdit::~TFileEdit() = default;

QLineEdit* TFileEdit::FileName() const {
    return ui->FileName;
}

QRadioButton* TFileEdit::RadioButton1() const {
    return ui->RadioButton1;
}

QRadioButton* TFileEdit::RadioButton2() const {
    return ui->RadioButton2;
}

QPushButton* TFileEdit::Button1() const {
    return ui->Button1;
}

QPushButton* TFileEdit::Button2() const {
    return ui->Button2;
}

QPushButton* TFileEdit::Button3() const {
    return ui->Button3;
}

void TFileEdit::Button3Click() {
    if (!TargetList.document || !TargetList.document->hosts().isValidIndex(TargetList.host)) {
        return;
    }
    const tpconf::HostRecord& host = TargetList.document->hosts()[TargetList.host];
    // The picker gets the same byte limit as the edit.
    TServerFileDialog picker(tpconf::ProbeHost::fromRecord(host, TargetList.host), ServerOptions,
                             kFileNameBytes, this);
    if (picker.exec() == QDialog::Accepted && !picker.chosenName().isEmpty()) {
        // setText() does not ask the edit's validator, so the name is checked for its field when
        // StoreEdited runs at registration.
        ui->FileName->setText(picker.chosenName());
    }
}

void TFileEdit::Button1Click() {
    const QString text = ui->FileName->text();
    if (text.isEmpty()) {
        tpconf::ShowMessage(QStringLiteral("ファイル名が入力されていません"));
        return;
    }
    tpconf::FileEntry entry{};
    if (!tpconf::EntryToWrite(TargetList, EditMode, EditIndex, &entry)) {
        // Nothing to write into: the caller left the dialog without its list.
        reject();
        return;
    }
    // A name left as it was shown keeps its bytes.
    const tpconf::FieldStore stored = tpconf::StoreEdited(entry.FileName, text);
    // Only the local copy was touched, so the dialog stays open for a correction and the document
    // is unchanged.
    if (stored != tpconf::FieldStore::Stored) {
        tpconf::ReportNotStored(stored, QStringLiteral("ファイル名"));
        return;
    }
    entry.FollowLinks = ui->RadioButton2->isChecked() ? 1 : 0;
    const int index = tpconf::PutEntry(TargetList, EditMode, EditIndex, entry);
    // Nothing was written: the dialog stays open and EditIndex keeps its value.
    if (index < 0) {
        return;
    }
    // Set before accept() so that the caller finds the entry here after adding too: added to a
    // list of three, it has index 3.
    EditIndex = index;
    accept();
}
