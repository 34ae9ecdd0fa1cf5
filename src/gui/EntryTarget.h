#pragma once

#include "HostRecord.h"

namespace tpconf {

class HostDocument;

// Where the target-file or extension dialog writes: one host's list in a document. The
// caller sets it before every showing, as it sets the mode.
struct EntryTarget {
    HostDocument* document = nullptr;
    int host = -1;
};

// The entry a register step starts from: a copy of the entry being edited, or a blank one
// when adding. False when the target addresses no list, or no entry at editIndex to edit.
bool EntryToWrite(const EntryTarget& target, bool editMode, int editIndex, FileEntry* out);
bool EntryToWrite(const EntryTarget& target, bool editMode, int editIndex, ExtEntry* out);

// Puts the written entry in place of the edited one, or after the last one when adding:
// one step of the document. Returns the entry's index, -1 when nothing was written.
int PutEntry(const EntryTarget& target, bool editMode, int editIndex, const FileEntry& entry);
int PutEntry(const EntryTarget& target, bool editMode, int editIndex, const ExtEntry& entry);

} // namespace tpconf
