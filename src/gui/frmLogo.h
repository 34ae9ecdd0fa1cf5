#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmLogo;
}

// The splash picture shown while the main window is created.
class TfrmLogo : public QDialog {
    Q_OBJECT

public:
    explicit TfrmLogo(QWidget* parent = nullptr);
    ~TfrmLogo() override;

    // How long the splash stays, in milliseconds. Tests set 0, which skips it.
    static int DisplayMs;

private:
    std::unique_ptr<Ui::frmLogo> ui;
};

