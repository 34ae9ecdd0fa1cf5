#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmCM;
}

// The advertisement window.
class TfrmCM : public QWidget {
    Q_OBJECT

public:
    explicit TfrmCM(QWidget* parent = nullptr);
    ~TfrmCM() override;

private:
    std::unique_ptr<Ui::frmCM> ui;
};

extern TfrmCM* frmCM;
