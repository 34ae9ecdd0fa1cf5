#pragma once

#include "Cp932.h"
#include "FixedText.h"
#include "OwnedList.h"
#include "Platform.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <string>

// The steps the target-file and extension dialogs share when they register an entry.
namespace tpconf {

// The entry a register step starts from: a copy of the entry being edited, or a blank one
// when adding. False when there is no list, or no entry at editIndex to edit.
template <typename Entry>
bool EntryToWrite(const OwnedList<Entry>* list, bool editMode, int editIndex, Entry* out) {
    if (!list || (editMode && !list->isValidIndex(editIndex))) {
        return false;
    }
    *out = editMode ? (*list)[editIndex] : Entry{};
    return true;
}

// Stores the name into its field. The edits keep what is typed within the field; a name
// put there from a damaged file may not be, and is refused with a message that names
// `what`, rather than cut or turned into "?".
template <std::size_t N>
bool StoreName(char (&field)[N], const QString& text, const QString& what) {
    std::string bytes;
    if (!Cp932::encode(text, &bytes)) {
        ShowMessage(what + QStringLiteral("にShift-JISで表せない文字が含まれています"));
        return false;
    }
    if (!StoreText(field, bytes)) {
        ShowMessage(what + QStringLiteral("が長すぎます"));
        return false;
    }
    return true;
}

// Puts the written entry in place of the edited one, or after the last one when adding,
// and returns its index.
template <typename Entry>
int PutEntry(OwnedList<Entry>& list, bool editMode, int editIndex, const Entry& entry) {
    if (editMode) {
        list[editIndex] = entry;
        return editIndex;
    }
    return list.append(std::make_unique<Entry>(entry));
}

} // namespace tpconf
