#pragma once

#include "EditDialog.h"

#include <memory>

namespace Ui {
class EXTEdit;
}
class QLineEdit;
class QPushButton;
class QRadioButton;

#include "EntryTarget.h"

// The modal dialog in which one extension setting of the selected host is entered or
// changed. It is created once and reused: the caller sets the caption, the controls,
// TargetList, EditMode and (when editing) EditIndex before every showing; on "登録" the dialog
// makes its edit of the document.
class TEXTEdit : public EditDialog {
    Q_OBJECT

public:
    // Placed where the layout settings say.
    explicit TEXTEdit(const tpconf::LayoutSettings& layout, QWidget* parent = nullptr);
    ~TEXTEdit() override;

    // The list added to or edited in: the selected host's Exts in the document.
    tpconf::EntryTarget TargetList;

    // The controls, by their designer names, for the commands that fill them. Each radio
    // pair is a button group of its own: Qt's automatic grouping by parent would also reach
    // into Panel1 and let a click on "ON" clear "バイナリー".
    QLineEdit* EXTName() const;
    QRadioButton* RadioButton1() const; // ASCII, in Panel1
    QRadioButton* RadioButton2() const; // binary, in Panel1
    QRadioButton* RadioButton3() const; // conversion on
    QRadioButton* RadioButton4() const; // conversion off
    QPushButton* Button1() const;       // register
    QPushButton* Button2() const;       // cancel

    void Button1Click() override; // register

private:
    std::unique_ptr<Ui::EXTEdit> ui;
};

extern TEXTEdit* EXTEdit;
