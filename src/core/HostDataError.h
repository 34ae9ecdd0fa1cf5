#pragma once

#include <cstddef>
#include <string>

namespace tpconf {

// Why host data could not be read or written. Reading names the byte offset in the file
// and what was expected there; writing names the host or entry that cannot be stored.
struct HostDataError {
    enum class Kind {
        None,
        // reading
        CutShort,       // the data ends before something the layout needs
        ExtNameTooLong, // an extension name's length byte says more than 95
        TextWithoutNul, // a text field of a host block has no NUL within its width
        // writing
        TooManyItems, // more than 255 hosts, target files or extensions
        TextTooLong,  // a text that does not fit the file (no NUL, or a name too long)
        KeyClash,     // the key byte equals a password byte
    };

    Kind kind = Kind::None;
    std::size_t offset = 0; // byte offset in the file (reading only)
    std::string what; // the part concerned, e.g. "ホスト 2 の対象ファイル数（1 バイト）"
    std::size_t value = 0; // the count or length found, where the kind has one

    bool isDamage() const {
        return kind == Kind::CutShort || kind == Kind::ExtNameTooLong ||
               kind == Kind::TextWithoutNul;
    }

    // One Japanese sentence (UTF-8) for the user.
    std::string message() const;

    // "バイト位置 1234 (0x4D2)", as every message names a place in the file.
    static std::string offsetText(std::size_t offset);
};

} // namespace tpconf
