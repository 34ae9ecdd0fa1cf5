/*
 * Words a host data error as one Japanese sentence. The kind picks the sentence and decides which
 * of the other members appear in it: the reading kinds give the byte position, the writing kinds
 * do not.
 */
#include "HostDataError.h"

#include <cstdio>

namespace tpconf {

std::string HostDataError::offsetText(std::size_t offset) {
    // With a 64-bit offset the longest text takes 57 bytes and its NUL, so it fits.
    char buf[64];
    std::snprintf(buf, sizeof buf, "バイト位置 %zu (0x%zX)", offset, offset);
    return buf;
}

std::string HostDataError::message() const {
    const std::string n = std::to_string(value);
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::CutShort:
        return "ファイルが壊れています: " + offsetText(offset) + " に" + what +
               "があるはずですが、ファイルがそこで終わっています。";
    case Kind::ExtNameTooLong:
        return "ファイルが壊れています: " + offsetText(offset) + " の" + what +
               "は 95 バイトまでのはずですが、" + n + " バイトとなっています。";
    case Kind::TextWithoutNul:
        return "ファイルが壊れています: " + offsetText(offset) + " から始まる" + what + "（" + n +
               " バイト）の中に、終わりを示す NUL がありません。";
    case Kind::TooManyItems:
        return what + "が " + n + " 件あります。1 つのファイルに保存できるのは 255 件までです。";
    case Kind::TextTooLong:
        return what + "が長すぎるため保存できません（" + n + " バイトまでです）。";
    case Kind::KeyClash:
        return "スクランブルキーがパスワードの文字と重なるため保存できません。";
    }
    // Reached only when `kind` holds no named value.
    return {};
}

} // namespace tpconf
