/*
 * Builds, deep-copies and releases host records; the unique_ptr each builder returns makes the
 * caller the owner.
 */
#include "HostRecord.h"

#include "DefaultExtTable.h"
#include "FixedText.h"

namespace tpconf {

std::unique_ptr<HostRecord> NewHostRecord() {
    auto record = std::make_unique<HostRecord>();
    for (const DefaultExt& row : DefaultExtTable) {
        auto ext = std::make_unique<ExtEntry>();
        StoreText(ext->ExtName, row.name);
        ext->Binary = row.binary;
        ext->ConvOff = 1;
        record->Exts.append(std::move(ext));
    }
    return record;
}

std::unique_ptr<HostRecord> CopyHostRecord(const HostRecord& source) {
    auto copy = std::make_unique<HostRecord>();
    // Assigns only the HostBlock base, all 714 bytes at once. The lists need the loops below,
    // since OwnedList deletes its copy assignment.
    copy->block() = source.block();
    for (int i = 0; i < source.Files.count(); ++i) {
        // Appending in index order keeps each entry at its index in the copy.
        copy->Files.append(std::make_unique<FileEntry>(source.Files[i]));
    }
    for (int i = 0; i < source.Exts.count(); ++i) {
        copy->Exts.append(std::make_unique<ExtEntry>(source.Exts[i]));
    }
    return copy;
}

void FreeHostRecord(std::unique_ptr<HostRecord> record) {
    // The record owns its lists and they own their entries, so letting go frees them all.
    record.reset();
}

} // namespace tpconf
