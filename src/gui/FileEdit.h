#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class FileEdit;
}

#include "HostRecord.h"

// The modal dialog in which one target file of the selected host is entered or changed.
class TFileEdit : public QDialog {
    Q_OBJECT

public:
    explicit TFileEdit(QWidget* parent = nullptr);
    ~TFileEdit() override;

    tpconf::FileList* TargetList = nullptr;
    bool EditMode = false;
    int EditIndex = 0;

private:
    std::unique_ptr<Ui::FileEdit> ui;
};

extern TFileEdit* FileEdit;
