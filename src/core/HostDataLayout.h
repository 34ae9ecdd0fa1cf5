#pragma once

// Pieces of the host data layout shared by the writer and the reader of the core. Not for
// use outside src/core.
#include "HostDataError.h"
#include "HostRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tpconf::layout {

constexpr char kDigitZero = 0x30;
constexpr char kDigitOne = 0x31;

inline std::uint8_t ReadDigit(char c) {
    return c == kDigitZero ? 0 : 1;
}
inline char WriteDigit(std::uint8_t v) {
    return v ? kDigitOne : kDigitZero;
}

// The text fields of a host block, each of which must hold its NUL.
struct TextField {
    const char* label;
    std::size_t offset;
    std::size_t width;
};

constexpr TextField kBlockTexts[] = {
    {"名称", offsetof(HostBlock, Name), sizeof(HostBlock::Name)},
    {"ホスト名", offsetof(HostBlock, Host), sizeof(HostBlock::Host)},
    {"ユーザーID", offsetof(HostBlock, UserID), sizeof(HostBlock::UserID)},
    {"パスワード", offsetof(HostBlock, Password), sizeof(HostBlock::Password)},
    {"初期ディレクトリー", offsetof(HostBlock, InitDirectry), sizeof(HostBlock::InitDirectry)},
    {"ローカルフォルダー", offsetof(HostBlock, LocalDirectry), sizeof(HostBlock::LocalDirectry)},
};

// "ホスト 2 の"
std::string HostLabel(int host);
// "ホスト 2 の対象ファイル 3 件目（全 5 件）"
std::string EntryLabel(int host, const char* list, int index, int count);

// Fills `error` (when given) and returns false, so that a refusal is one statement.
bool Fail(HostDataError* error, HostDataError::Kind kind, std::size_t offset, std::string what,
          std::size_t value = 0);

// Copies N bytes in 16-byte pieces, which become plain vector moves; a single copy of a
// few hundred bytes is turned into a string instruction that starts slowly.
template <std::size_t N> void CopyFixed(char* dst, const char* src) {
    constexpr std::size_t kPiece = 16;
    for (std::size_t i = 0; i + kPiece <= N; i += kPiece) {
        std::memcpy(dst + i, src + i, kPiece);
    }
    if constexpr (N % kPiece != 0) {
        std::memcpy(dst + N - N % kPiece, src + N - N % kPiece, N % kPiece);
    }
}

// Copies the text of a field (its bytes up to the NUL) to `dst` and returns its length,
// or Limit + 1 when the field holds no NUL within its first Limit + 1 bytes, the text
// then being too long. `dst` must have room for Limit + 1 bytes: whole 16-byte pieces
// are written, the one holding the NUL included. Where the processor has 16-byte
// vectors, each piece is looked at for the NUL as it passes, so that the field is read
// once rather than searched and then copied.
template <std::size_t Limit, std::size_t N>
std::size_t CopyText(char* dst, const char (&field)[N]) {
    constexpr std::size_t kPiece = 16;
    static_assert((Limit + 1) % kPiece == 0 && Limit + 1 <= N, "the text is copied in pieces");
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t i = 0; i < Limit + 1; i += kPiece) {
        const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), piece);
        const unsigned nul = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, zero)));
        if (nul != 0) {
            return i + static_cast<std::size_t>(__builtin_ctz(nul));
        }
    }
    return Limit + 1;
#else
    const void* nul = std::memchr(field, '\0', Limit + 1);
    CopyFixed<Limit + 1>(dst, field);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : Limit + 1;
#endif
}

} // namespace tpconf::layout
