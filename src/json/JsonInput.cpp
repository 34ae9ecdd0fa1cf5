#include "JsonInput.h"

#include <cstdint>
#include <cstring>

namespace tpconf {

namespace {

constexpr std::size_t kPieceSize = 1 << 18;

// The longest UTF-8 sequence; fewer bytes at the end of a piece may be a cut sequence.
constexpr std::size_t kMaxSequence = 4;

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// What a byte from 0x80 up says as the first of a UTF-8 sequence: its length (0: it
// cannot start one) and the range of the second byte, which keeps out overlong forms,
// surrogates and anything beyond U+10FFFF.
struct Utf8Lead {
    std::uint8_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
};

struct Utf8Leads {
    Utf8Lead of[0x80];

    constexpr Utf8Leads() : of() {
        for (int c = 0xC2; c <= 0xDF; ++c) {
            of[c - 0x80].length = 2;
        }
        for (int c = 0xE0; c <= 0xEF; ++c) {
            of[c - 0x80].length = 3;
        }
        for (int c = 0xF0; c <= 0xF4; ++c) {
            of[c - 0x80].length = 4;
        }
        of[0xE0 - 0x80].low = 0xA0;
        of[0xED - 0x80].high = 0x9F;
        of[0xF0 - 0x80].low = 0x90;
        of[0xF4 - 0x80].high = 0x8F;
    }
};

constexpr Utf8Leads kUtf8Leads;

// Whether the three bytes at `s` are a whole three-byte sequence: a lead 1110xxxx and two
// continuation bytes 10xxxxxx, less the overlong forms (E0 80..9F) and the surrogates
// (ED A0..BF). Bit 5 of the second byte tells those ranges apart, so the whole test is
// two masks over the bytes read as one number.
inline bool IsThreeByteSequence(const unsigned char* s) {
    const std::uint32_t w =
        s[0] | static_cast<std::uint32_t>(s[1]) << 8 | static_cast<std::uint32_t>(s[2]) << 16;
    const std::uint32_t leadAndBit5 = w & 0x200Fu;
    return (w & 0xC0C0F0u) == 0x8080E0u && leadAndBit5 != 0x0000u && leadAndBit5 != 0x200Du;
}

} // namespace

JsonInput::JsonInput() : buffer_(new char[kMaxSequence + kPieceSize + 1]) {
    buffer_[0] = '\0';
    current_ = last_ = buffer_.get();
}

JsonInput::~JsonInput() = default;

bool JsonInput::open(const QString& path) {
    if (!stream_.open(path)) {
        failed_ = true;
        return false;
    }
    ended_ = false;
    refill();
    return true;
}

void JsonInput::refill() {
    char* const start = buffer_.get();
    taken_ += static_cast<std::size_t>(last_ - start);
    for (;;) {
        std::memcpy(start, tail_, tailSize_);
        const long long got = stream_.read(start + tailSize_, kPieceSize);
        if (got < 0) {
            failed_ = true;
        }
        const bool last = got <= 0;
        const std::size_t size = tailSize_ + static_cast<std::size_t>(last ? 0 : got);
        const std::size_t whole = utf8Prefix(start, size);
        tailSize_ = size - whole;
        // A short rest may be a sequence that the next piece completes; anything else that
        // is not UTF-8 ends the stream.
        if (tailSize_ > 0 && (last || tailSize_ >= kMaxSequence)) {
            notUtf8_ = true;
        } else {
            std::memcpy(tail_, start + whole, tailSize_);
        }
        ended_ = last || notUtf8_;
        current_ = start;
        last_ = start + whole;
        *last_ = '\0';
        if (whole > 0 || ended_) {
            return;
        }
    }
}

std::size_t JsonInput::utf8Prefix(const char* data, std::size_t size) {
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            // Most of a document is ASCII: after one ASCII byte, eight at a time.
            ++i;
            std::uint64_t word;
            while (i + 8 <= size && (std::memcpy(&word, s + i, 8), (word & kHighBits) == 0)) {
                i += 8;
            }
            continue;
        }
        if (i + 3 <= size && IsThreeByteSequence(s + i)) {
            // Japanese text is mostly three-byte characters in long runs.
            do {
                i += 3;
            } while (i + 3 <= size && IsThreeByteSequence(s + i));
            continue;
        }
        const Utf8Lead& lead = kUtf8Leads.of[c - 0x80];
        if (lead.length == 0 || i + lead.length > size || s[i + 1] < lead.low ||
            s[i + 1] > lead.high) {
            return i;
        }
        if (lead.length > 2 && (s[i + 2] & 0xC0) != 0x80) {
            return i;
        }
        if (lead.length > 3 && (s[i + 3] & 0xC0) != 0x80) {
            return i;
        }
        i += lead.length;
    }
    return i;
}

} // namespace tpconf
