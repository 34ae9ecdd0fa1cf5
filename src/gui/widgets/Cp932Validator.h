#pragma once

#include <QValidator>

// Keeps an edit's text within a record field: at most `maxBytes` bytes of CP932, and no
// character that CP932 cannot hold. Such a character is refused as it is typed, so a
// stored text never turns into "?".
class Cp932Validator : public QValidator {
    Q_OBJECT

public:
    Cp932Validator(int maxBytes, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // Puts a validator on the edit and lifts Qt's own character limit, which counts
    // characters, not bytes.
    static void install(class QLineEdit* edit, int maxBytes);

private:
    int maxBytes_;
    // Bytes of the last text accepted: a change to an over-long text may not add to it.
    mutable int lastBytes_ = 0;
};
