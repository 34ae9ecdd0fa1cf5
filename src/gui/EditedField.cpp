/*
 * Turns the outcome of storing a field into a message that begins with the field's name; success
 * shows nothing.
 */
#include "EditedField.h"

#include "Platform.h"

namespace tpconf {

void ReportNotStored(FieldStore result, const QString& what) {
    switch (result) {
    case FieldStore::Stored:
        return;
    case FieldStore::NotCp932:
        ShowMessage(what + QStringLiteral("にShift-JISで表せない文字が含まれています"));
        return;
    case FieldStore::TooLong:
        ShowMessage(what + QStringLiteral("が長すぎます"));
        return;
    }
}

} // namespace tpconf
