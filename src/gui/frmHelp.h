#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmHelp;
}

// The usage-help window with its small animation and the link to the manual.
class TfrmHelp : public QWidget {
    Q_OBJECT

public:
    explicit TfrmHelp(QWidget* parent = nullptr);
    ~TfrmHelp() override;

private:
    std::unique_ptr<Ui::frmHelp> ui;
};

extern TfrmHelp* frmHelp;
