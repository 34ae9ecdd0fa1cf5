#pragma once

#include "EntryPool.h"
#include "OwnedList.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tpconf {

// The data part of a host: written to the host data file exactly as it stands, so its
// layout is fixed to the byte, with no alignment gaps.
#pragma pack(push, 1)
struct HostBlock {
    char Name[80];
    char Host[80];
    char UserID[16];
    char Password[16]; // plain text in memory; only the file copy is scrambled
    char InitDirectry[260];
    std::uint8_t AutoOpen; // 1 = open the local folder after a download
    char LocalDirectry[260];
    std::uint8_t TransMode; // 0 = binary, 1 = ASCII
};
#pragma pack(pop)

static_assert(sizeof(HostBlock) == 714, "host block must be 714 bytes");
static_assert(alignof(HostBlock) == 1, "host block must be packed");
static_assert(offsetof(HostBlock, Name) == 0);
static_assert(offsetof(HostBlock, Host) == 80);
static_assert(offsetof(HostBlock, UserID) == 160);
static_assert(offsetof(HostBlock, Password) == 176);
static_assert(offsetof(HostBlock, InitDirectry) == 192);
static_assert(offsetof(HostBlock, AutoOpen) == 452);
static_assert(offsetof(HostBlock, LocalDirectry) == 453);
static_assert(offsetof(HostBlock, TransMode) == 713);

// One file to fetch from a host.
struct FileEntry {
    char FileName[260];
    std::uint8_t FollowLinks; // 1 = do not ignore symbolic links, 0 = ignore them

    static void* operator new(std::size_t size) { return EntryPool<FileEntry>::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        EntryPool<FileEntry>::release(p, size);
    }
};

// The transfer setting for one file extension.
struct ExtEntry {
    char ExtName[96];     // without a leading dot
    std::uint8_t Binary;  // 1 = binary, 0 = ASCII
    std::uint8_t ConvOff; // 1 = character-code conversion off, 0 = on

    static void* operator new(std::size_t size) { return EntryPool<ExtEntry>::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        EntryPool<ExtEntry>::release(p, size);
    }
};

using FileList = OwnedList<FileEntry>;
using ExtList = OwnedList<ExtEntry>;

// One download host: its 714-byte block followed by the two lists it owns.
struct HostRecord : HostBlock {
    HostRecord() : HostBlock{} {}
    FileList Files;
    ExtList Exts;

    HostBlock& block() { return *this; }
    const HostBlock& block() const { return *this; }
};

using HostList = OwnedList<HostRecord>;

// A record whose block is all zero, with no target files and one extension setting per
// row of DefaultExtTable.
std::unique_ptr<HostRecord> NewHostRecord();

// A whole, independent copy: the same block (name included) and copies of every entry.
std::unique_ptr<HostRecord> CopyHostRecord(const HostRecord& source);

// Frees the record with its entries and lists.
void FreeHostRecord(std::unique_ptr<HostRecord> record);

} // namespace tpconf
