#pragma once

#include <QLineEdit>

// A one-line edit that reports every key released while it has the focus, whatever the
// key and whether or not the text changed. Auto-repeat releases are not reported: the
// key is still held.
class KeyUpLineEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void keyUp(int key);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};
