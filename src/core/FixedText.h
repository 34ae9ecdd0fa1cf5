#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tpconf {

// Text fields are fixed-width byte arrays holding CP932 text and a terminating NUL.

// The text of a field: its bytes up to the first NUL, or the whole width when a
// (damaged) field has none.
template <std::size_t N> std::string_view FieldText(const char (&field)[N]) {
    const void* nul = std::memchr(field, '\0', N);
    const std::size_t len = nul ? static_cast<const char*>(nul) - field : N;
    return std::string_view(field, len);
}

// Stores `text` so that the field holds the text, its NUL and zeros to the end of the
// field: nothing of an earlier, longer text stays behind. A text that does not fit
// with its NUL is refused and the field is left as it was.
template <std::size_t N> bool StoreText(char (&field)[N], std::string_view text) {
    if (text.size() >= N || text.find('\0') != std::string_view::npos) {
        return false;
    }
    std::memcpy(field, text.data(), text.size());
    std::memset(field + text.size(), 0, N - text.size());
    return true;
}

// How many text bytes a field can hold besides its NUL.
template <std::size_t N> constexpr std::size_t FieldCapacity(const char (&)[N]) {
    return N - 1;
}

} // namespace tpconf
