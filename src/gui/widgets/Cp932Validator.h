#pragma once

#include <QString>
#include <QValidator>

// Keeps an edit's text within a record field: at most `maxBytes` bytes of CP932, no
// character that CP932 cannot hold, so a stored text never turns into "?", and no control
// character (a tab or a line break from a paste), which a one-line field never holds.
//
// What the user types, pastes or drops goes in as far as it fits, as in a standard edit
// box with a limit: the head that fits, never half a double-byte character, and without
// the characters CP932 cannot hold or control characters. The desktop beeps when anything was left
// out.
class Cp932Validator : public QValidator {
    Q_OBJECT

public:
    Cp932Validator(int maxBytes, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // Puts a validator on the edit and lifts Qt's own character limit, which counts
    // characters, not bytes.
    static void install(class QLineEdit* edit, int maxBytes);

private:
    void accept(const QString& text) const;

    int maxBytes_;
    // The last text accepted and its width: an edit is judged by what it inserts, and a
    // change to an over-long text may not add to it.
    mutable QString lastText_;
    mutable int lastBytes_ = 0;
};
