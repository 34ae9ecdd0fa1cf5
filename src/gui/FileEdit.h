#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class FileEdit;
}
class QLineEdit;
class QPushButton;
class QRadioButton;

#include "HostRecord.h"

// The modal dialog in which one target file of the selected host is entered or changed.
// It is created once and reused: the caller sets the caption, the controls, TargetList,
// EditMode and (when editing) EditIndex before every showing.
class TFileEdit : public QDialog {
    Q_OBJECT

public:
    explicit TFileEdit(QWidget* parent = nullptr);
    ~TFileEdit() override;

    // The list added to or edited in: the selected host's Files.
    tpconf::FileList* TargetList = nullptr;
    // false: register appends a new entry; true: it changes the entry at EditIndex.
    bool EditMode = false;
    // The entry being edited, or after an addition the index of the appended entry.
    int EditIndex = 0;

    // The controls, by their designer names, for the commands that fill them.
    QLineEdit* FileName() const;
    QRadioButton* RadioButton1() const; // ignore symbolic links
    QRadioButton* RadioButton2() const; // do not ignore them
    QPushButton* Button1() const;       // register
    QPushButton* Button2() const;       // cancel

    void Button1Click();
    void Button2Click();

private:
    std::unique_ptr<Ui::FileEdit> ui;
};

extern TFileEdit* FileEdit;
