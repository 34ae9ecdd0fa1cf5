/*
 * Gives the entry dialogs their common frame, key handling, button wiring and position. A derived
 * dialog calls setUpFrame once its form is built, because the size at that moment becomes the
 * fixed one.
 */
#include "EditDialog.h"

#include "DialogKeys.h"
#include "HandlerGuard.h"
#include "WindowPlacement.h"

#include <QPushButton>

void EditDialog::setUpFrame(QPushButton* registerButton, QPushButton* cancelButton,
                            const tpconf::LayoutSettings& layout, int leftIndex, int topIndex) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setSizeGripEnabled(false);
    // Owned by the dialog, which deletes it.
    new DialogKeys(this);
    connect(registerButton, &QPushButton::clicked, this,
            tpconf::Guarded([this] { Button1Click(); }));
    connect(cancelButton, &QPushButton::clicked, this, tpconf::Guarded([this] { Button2Click(); }));
    tpconf::PlaceWindow(this, layout, leftIndex, topIndex);
}

void EditDialog::Button2Click() {
    reject();
}
