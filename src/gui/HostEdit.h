#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class HostEdit;
}

class QLineEdit;

// The modal dialog in which a host is entered or changed. It is created once and reused:
// the caller sets the caption, the five texts and the mode before every showing, and on
// "登録" the dialog writes straight into the main window's hosts.
class THostEdit : public QDialog {
    Q_OBJECT

public:
    explicit THostEdit(QWidget* parent = nullptr);
    ~THostEdit() override;

    // Add (false) or edit (true) mode, and the host being edited or just appended.
    bool EditMode = false;
    int EditIndex = 0;

    // The five edits, by their designer names, for the caller to fill.
    QLineEdit* Name() const;
    QLineEdit* Host() const;
    QLineEdit* UserID() const;
    QLineEdit* Password() const;
    QLineEdit* InitDirectry() const;

    void Button1Click(); // register
    void Button2Click(); // cancel

private:
    std::unique_ptr<Ui::HostEdit> ui;
};

extern THostEdit* HostEdit;
