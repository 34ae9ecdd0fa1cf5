#pragma once

#include "EditDialog.h"

#include <QString>

#include <memory>

namespace Ui {
class HostEdit;
}

class QLineEdit;

namespace tpconf {
class HostDocument;
}

// The modal dialog in which a host is entered or changed. It is created once and reused:
// the caller sets the caption, the five texts, the mode and where to write before every
// showing, and on "登録" the dialog makes its edit of the document.
class THostEdit : public EditDialog {
    Q_OBJECT

public:
    // Placed where the layout settings say.
    explicit THostEdit(const tpconf::LayoutSettings& layout, QWidget* parent = nullptr);
    ~THostEdit() override;

    // Where register writes: the document, and the text of the main window's folder
    // field, which is stored with the host.
    tpconf::HostDocument* Document = nullptr;
    QString LocalFolderText;

    // The five edits, by their designer names, for the caller to fill.
    QLineEdit* Name() const;
    QLineEdit* Host() const;
    QLineEdit* UserID() const;
    QLineEdit* Password() const;
    QLineEdit* InitDirectry() const;

    void Button1Click() override; // register

private:
    std::unique_ptr<Ui::HostEdit> ui;
};

extern THostEdit* HostEdit;
