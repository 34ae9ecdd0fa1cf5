#pragma once

#include "LayoutSettings.h"

#include <QDialog>

class QPushButton;

// What the host, target-file and extension dialogs share: the fixed dialog frame (a title
// and a close box, no minimise or maximise box, no size grip), no default or cancel button,
// register and cancel buttons whose exceptions end in a message box, and the position the
// layout settings remember. Each dialog is created once and reused; the caller sets its
// caption, controls and state before every showing.
class EditDialog : public QDialog {
    Q_OBJECT

public:
    // Add (false) or edit (true) mode, and the item being edited; after an addition, the
    // index of the item appended.
    bool EditMode = false;
    int EditIndex = 0;

    virtual void Button1Click() = 0; // register
    void Button2Click();             // cancel: closes with no change, as the close box does

protected:
    explicit EditDialog(QWidget* parent) : QDialog(parent) {}

    // Once the form is set up: fixes the frame at the designed size, wires the two buttons
    // and moves the dialog where the layout settings say (indices into them).
    void setUpFrame(QPushButton* registerButton, QPushButton* cancelButton,
                    const tpconf::LayoutSettings& layout, int leftIndex, int topIndex);
};
