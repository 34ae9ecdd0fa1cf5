/*
 * Decides whether a text goes into a fixed-width record field and says why when it does not. fit()
 * takes text that is already CP932 bytes or Unicode text, and writes `bytes` on success alone. The
 * helpers find and format the offending character for the message.
 */
#include "SiteFields.h"

#include "Cp932.h"

namespace tpconf {

namespace {

// The first character (a whole surrogate pair where there is one) that CP932 cannot hold.
QString FirstUnencodable(const QString& text) {
    // Encoding one character at a time finds the culprit. NUL counts as one, because it would end
    // the field early.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        std::string bytes;
        if (character == QStringView(u"\0", 1) || !Cp932::encode(character, &bytes)) {
            return character;
        }
        i += length - 1;
    }
    return {};
}

// Control characters would be invisible in a message, so 0x07 is shown as U+0007.
QString Shown(const QString& character) {
    if (character.size() == 1 && character[0].unicode() < 0x20) {
        return QStringLiteral(" U+%1 ").arg(character[0].unicode(), 4, 16, QLatin1Char('0'));
    }
    return QStringLiteral("「%1」").arg(character);
}

} // namespace

FieldStore SiteFields::fit(const SiteText& text, std::size_t capacity, const QString& label,
                           bool secret, std::string* bytes, QString* reason) {
    // A negative size means the byte count is unknown, so the message gives just the limit.
    auto tooLong = [&](qsizetype size) {
        *reason = secret || size < 0
                      ? QStringLiteral("%1が長すぎます（%2 バイトまで）").arg(label).arg(capacity)
                      : QStringLiteral("%1が長すぎます（%2 バイト、%3 バイトまで）")
                            .arg(label)
                            .arg(size)
                            .arg(capacity);
        return FieldStore::TooLong;
    };
    auto notCp932 = [&](const QString& character) {
        *reason = secret || character.isEmpty()
                      ? QStringLiteral("%1に Shift-JIS で表せない文字があります").arg(label)
                      : QStringLiteral("%1に Shift-JIS で表せない文字%2があります")
                            .arg(label, Shown(character));
        return FieldStore::NotCp932;
    };

    // Bytes already in CP932 are decoded as a check and then copied as they came, so no round trip
    // can alter them.
    if (text.fromCp932) {
        QString decoded;
        if (!DecodeCp932(text.cp932, &decoded) || text.cp932.contains('\0')) {
            *reason =
                secret ? QStringLiteral("%1に Shift-JIS として読めないバイトがあります").arg(label)
                       : QStringLiteral("%1に Shift-JIS として読めないバイトがあります（%2）")
                             .arg(label, decoded.left(80));
            return FieldStore::NotCp932;
        }
        if (static_cast<std::size_t>(text.cp932.size()) > capacity) {
            return tooLong(text.cp932.size());
        }
        bytes->assign(text.cp932.constData(), static_cast<std::size_t>(text.cp932.size()));
        return FieldStore::Stored;
    }

    // Every character takes at least one byte, so a text with more characters than the
    // field has bytes cannot fit, whatever it holds.
    std::string encoded;
    const bool encodable = Cp932::encode(text.text, &encoded);
    // Length is judged first, so a text both too long and unencodable is reported as too long.
    // Three full-width kana are 3 characters but 6 bytes, so with a capacity of 4 the second test
    // catches them.
    if (static_cast<std::size_t>(text.text.size()) > capacity ||
        (encodable && encoded.size() > capacity)) {
        return tooLong(encodable ? static_cast<qsizetype>(encoded.size()) : -1);
    }
    if (!encodable || encoded.find('\0') != std::string::npos) {
        return notCp932(FirstUnencodable(text.text));
    }
    *bytes = std::move(encoded);
    return FieldStore::Stored;
}

} // namespace tpconf
