#pragma once

#include "EditDialog.h"
#include "FtpOptions.h"

#include <memory>

namespace Ui {
class FileEdit;
}
class QLineEdit;
class QPushButton;
class QRadioButton;

#include "EntryTarget.h"

// The modal dialog in which one target file of the selected host is entered or changed.
// It is created once and reused: the caller sets the caption, the controls, TargetList,
// EditMode and (when editing) EditIndex before every showing; on "登録" the dialog
// makes its edit of the document.
class TFileEdit : public EditDialog {
    Q_OBJECT

public:
    // Placed where the layout settings say.
    explicit TFileEdit(const tpconf::LayoutSettings& layout, QWidget* parent = nullptr);
    ~TFileEdit() override;

    // The list added to or edited in: the selected host's Files in the document.
    tpconf::EntryTarget TargetList;

    // The controls, by their designer names, for the commands that fill them.
    QLineEdit* FileName() const;
    QRadioButton* RadioButton1() const; // ignore symbolic links
    QRadioButton* RadioButton2() const; // do not ignore them
    QPushButton* Button1() const;       // register
    QPushButton* Button2() const;       // cancel
    QPushButton* Button3() const;       // pick from the server

    // Where "サーバーから選ぶ" reaches the host's server: the download tool's port unless a
    // test says otherwise.
    tpconf::FtpOptions ServerOptions;

    void Button1Click() override; // register
    // Lists the host's initial directory on its server; the file chosen there goes into
    // FileName, relative to that folder. Nothing else changes.
    void Button3Click();

private:
    std::unique_ptr<Ui::FileEdit> ui;
};

extern TFileEdit* FileEdit;
