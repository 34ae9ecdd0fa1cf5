#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tpconf {

// Texts between the records' CP932 bytes and JSON strings (UTF-8). Export and import use
// the same conversions, so that a text read back from an export gives the stored bytes.
// One instance serves a whole run and reuses its buffers.
class JsonText {
public:
    // The readable form of stored bytes. True when encoding it gives back exactly these
    // bytes; false when Windows maps another code to the same character or a byte is not
    // CP932 at all, and only the bytes themselves keep the text.
    bool decode(std::string_view cp932, std::string* utf8);

    // The CP932 bytes of a JSON string; false when a character has no CP932 form.
    bool encode(std::string_view utf8, std::string* cp932);

    // Bytes as upper-case hexadecimal digits, two per byte, into `out` (2 * size chars).
    static void toHex(std::string_view bytes, char* out);
    // The bytes that hexadecimal digits (either case) stand for; false unless every byte
    // is given by two digits.
    static bool fromHex(std::string_view hex, std::string* bytes);

private:
    std::string scratch_;
};

} // namespace tpconf
