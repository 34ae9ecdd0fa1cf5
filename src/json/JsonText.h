#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tpconf {

// Texts between the records' CP932 bytes and JSON strings (UTF-8), for a whole export or
// import. Export and import use the same conversions, so that a text read back from an
// export gives the stored bytes.
//
// Code page 932 is stateless: a text converts code by code. So each character code is
// converted by Cp932 only the first time it is met and then remembered, which makes a
// document of many texts fast. A text that holds a code that does not read back as itself
// (Windows maps some codes to the same character, and damaged bytes are no character at
// all) is converted by Cp932 as a whole.
class JsonText {
public:
    JsonText();
    ~JsonText();
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;

    // The readable form of stored bytes. True when encoding it gives back exactly these
    // bytes; false when only the bytes themselves keep the text.
    bool decode(std::string_view cp932, std::string* utf8);

    // The CP932 bytes of a JSON string (valid UTF-8), when every character has a CP932
    // form that reads back as itself. False says nothing more: Cp932::store then gives
    // the verdict.
    bool encode(std::string_view utf8, std::string* cp932);

    // Bytes as upper-case hexadecimal digits, two per byte, into `out` (2 * size chars).
    static void toHex(std::string_view bytes, char* out);
    // The bytes that hexadecimal digits (either case) stand for; false unless every byte
    // is given by two digits.
    static bool fromHex(std::string_view hex, std::string* bytes);

private:
    // A character code and what it reads as; size 0 when it does not read back as itself.
    struct Code {
        std::uint8_t size = 0;
        char utf8[3] = {};
    };
    // A character and its code; size 0 while not yet looked up, kUnheld when CP932 holds
    // no code that reads back as it.
    struct Character {
        std::uint8_t size = 0;
        char bytes[2] = {};
    };
    static constexpr std::uint8_t kUnheld = 0xFF;

    const Code* singles();
    // The codes that start with `lead`, looked up the first time.
    const Code* pairsOf(unsigned char lead);
    Character* characterTable();
    void lookUp(char16_t unit, Character& c);

    std::unique_ptr<Code[]> singles_;
    std::unique_ptr<Code[]> pairs_[256];
    std::unique_ptr<Character[]> characters_;
    std::string scratch_;
};

} // namespace tpconf
