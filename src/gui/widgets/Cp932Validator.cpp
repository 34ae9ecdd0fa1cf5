#include "Cp932Validator.h"

#include "Cp932.h"

#include <QLineEdit>

Cp932Validator::Cp932Validator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State Cp932Validator::validate(QString& input, int&) const {
    QByteArray encoded;
    if (!tpconf::Cp932::encode(input, &encoded)) {
        return Invalid;
    }
    const auto bytes = static_cast<int>(encoded.size());
    // A text the program put there (the edit is not modified then) may be longer than
    // what can be typed: a file or the folder picker can bring one. The user may shorten
    // such a text but not make it longer.
    const auto* edit = qobject_cast<const QLineEdit*>(parent());
    const bool setByProgram = edit && !edit->isModified();
    if (bytes <= maxBytes_ || setByProgram || bytes <= lastBytes_) {
        lastBytes_ = bytes;
        return Acceptable;
    }
    return Invalid;
}

void Cp932Validator::install(QLineEdit* edit, int maxBytes) {
    edit->setMaxLength(32767);
    edit->setValidator(new Cp932Validator(maxBytes, edit));
}
