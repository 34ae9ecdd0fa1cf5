#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class EXTEdit;
}

#include "HostRecord.h"

// The modal dialog in which one extension setting of the selected host is entered or changed.
class TEXTEdit : public QDialog {
    Q_OBJECT

public:
    explicit TEXTEdit(QWidget* parent = nullptr);
    ~TEXTEdit() override;

    tpconf::ExtList* TargetList = nullptr;
    bool EditMode = false;
    int EditIndex = 0;

private:
    std::unique_ptr<Ui::EXTEdit> ui;
};

extern TEXTEdit* EXTEdit;
