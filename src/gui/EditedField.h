#pragma once

#include "Cp932.h"

#include <QString>

#include <cstddef>

namespace tpconf {

// Stores what an edit shows into a record field, as the dialogs and the folder field do.
// A text the user left as it was shown keeps the field's bytes exactly, whatever they are:
// bytes that are no CP932 text, a code Windows reads as the same character as another, a
// lead byte at the end, bytes after the NUL. Only a changed text is converted; the field
// is left as it was unless the result is Stored.
template <std::size_t N> FieldStore StoreEdited(char (&field)[N], const QString& text) {
    if (text == Cp932::fromField(field)) {
        return FieldStore::Stored;
    }
    return Cp932::store(field, text);
}

// Says why the text of `what` (the field's label) could not be stored. Nothing is shown
// for Stored.
void ReportNotStored(FieldStore result, const QString& what);

} // namespace tpconf
