#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class HostEdit;
}

// The modal dialog in which a host is entered or changed.
class THostEdit : public QDialog {
    Q_OBJECT

public:
    explicit THostEdit(QWidget* parent = nullptr);
    ~THostEdit() override;

    // Add (false) or edit (true) mode, and the host being edited or just appended.
    bool EditMode = false;
    int EditIndex = 0;

private:
    std::unique_ptr<Ui::HostEdit> ui;
};

extern THostEdit* HostEdit;
