#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmAbout;
}

// The About window. It also holds the link behaviours every information window uses.
class TfrmAbout : public QWidget {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

private:
    std::unique_ptr<Ui::frmAbout> ui;
};

extern TfrmAbout* frmAbout;
