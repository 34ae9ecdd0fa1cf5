/*
 * Limits a line edit by the CP932 byte length of its text, not by its character count.
 */
#include "Cp932Validator.h"

#include "Cp932.h"

#include <QLineEdit>

Cp932Validator::Cp932Validator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State Cp932Validator::validate(QString& input, int&) const {
    const int bytes = tpconf::Cp932::byteLength(input);
    if (bytes < 0 || bytes > maxBytes_) {
        return Invalid;
    }
    return Acceptable;
}

void Cp932Validator::install(QLineEdit* edit, int maxBytes) {
    // Kept high so that the byte limit decides.
    edit->setMaxLength(32767);
    edit->setValidator(new Cp932Validator(maxBytes, edit));
}
