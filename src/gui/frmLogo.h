#pragma once

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class frmLogo;
}

// The splash picture shown while the main window is created. It closes itself when its
// time is up and frees itself as it closes; clicks and keys do not end it earlier.
class TfrmLogo : public QDialog {
    Q_OBJECT

public:
    explicit TfrmLogo(QWidget* parent = nullptr);
    ~TfrmLogo() override;

    // How long the splash stays, in milliseconds. Tests set 0, which skips it.
    static int DisplayMs;

    void Timer1Timer();
    void FormClose();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::frmLogo> ui;
    QTimer* Timer1 = nullptr;
    bool timeIsUp_ = false;
};
