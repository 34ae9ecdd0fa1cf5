/*
 * Hands a dialog a copy of the entry it edits, or a blank one, and later writes the filled copy
 * back through the document's edit and add calls. The overloads for FileEntry and ExtEntry share
 * EntryFrom, where the type of `out` picks the host's list. EntryToWrite comes first: PutEntry
 * uses target.document without a null check.
 */
#include "EntryTarget.h"

#include "HostDocument.h"

namespace tpconf {

namespace {

// The unnamed pointer is never read; its type alone selects the overload.
const FileList& ListOf(const HostRecord& host, const FileEntry*) {
    return host.Files;
}
const ExtList& ListOf(const HostRecord& host, const ExtEntry*) {
    return host.Exts;
}

template <typename Entry>
bool EntryFrom(const EntryTarget& target, bool editMode, int editIndex, Entry* out) {
    // On false, `out` is left untouched.
    if (!target.document || !target.document->hosts().isValidIndex(target.host)) {
        return false;
    }
    const auto& list = ListOf(target.document->hosts()[target.host], out);
    // editIndex counts only when editing; when adding it may hold any value.
    if (editMode && !list.isValidIndex(editIndex)) {
        return false;
    }
    *out = editMode ? list[editIndex] : Entry{};
    return true;
}

} // namespace

bool EntryToWrite(const EntryTarget& target, bool editMode, int editIndex, FileEntry* out) {
    return EntryFrom(target, editMode, editIndex, out);
}

bool EntryToWrite(const EntryTarget& target, bool editMode, int editIndex, ExtEntry* out) {
    return EntryFrom(target, editMode, editIndex, out);
}

int PutEntry(const EntryTarget& target, bool editMode, int editIndex, const FileEntry& entry) {
    if (editMode) {
        return target.document->editFile(target.host, editIndex, entry) ? editIndex : -1;
    }
    return target.document->addFile(target.host, entry);
}

int PutEntry(const EntryTarget& target, bool editMode, int editIndex, const ExtEntry& entry) {
    if (editMode) {
        return target.document->editExt(target.host, editIndex, entry) ? editIndex : -1;
    }
    return target.document->addExt(target.host, entry);
}

} // namespace tpconf
