/*
 * Checks the conversion between CP932 bytes and Unicode text in both directions, and how text is
 * put into fixed-size fields. The first two tests go by a table read from disk: each listed code
 * must read as its character, and unlisted bytes must give U+FFFD. The others use small
 * hand-written cases for codes with twins, characters that CP932 cannot hold, and text that is too
 * long. Results are compared as hex or code points, so a failure shows the exact bytes even when
 * the text cannot be printed.
 */
#include "Cp932.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

using tpconf::Cp932;
using tpconf::FieldStore;

namespace {

struct CharmapEntry {
    char32_t unicode;
    // The raw bytes of the code, not its hex digits.
    std::string code;
    bool reversible; // false: the code reads as this character, but it is written as another
};

// Microsoft's table, as scripts/make-cp932-table.sh wrote it from Debian's charmap.
std::vector<CharmapEntry> ReadCharmap() {
    QFile file(QStringLiteral(TPCONF_CP932_TABLE));
    // No error is reported here. The callers notice the empty list and stop.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::vector<CharmapEntry> entries;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QList<QByteArray> fields = line.trimmed().split(' ');
        // A line holds the code in hex, the Unicode value in hex and perhaps a third field, where
        // "-" marks a code that is only read. QList::value gives an empty array for a field that
        // is not there, so a line with two fields counts as reversible.
        CharmapEntry entry{static_cast<char32_t>(fields.value(1).toUInt(nullptr, 16)),
                           QByteArray::fromHex(fields.value(0)).toStdString(),
                           fields.value(2) != "-"};
        entries.push_back(entry);
    }
    return entries;
}

// Takes a full code point, because one above U+FFFF, such as U+E0001, needs two QChars.
QString Char(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    for (const char b : bytes) {
        char two[3];
        // Without the cast, a byte such as 0x81 would be negative where char is signed, print as
        // FFFFFF81 and be cut to "FF" by the small buffer.
        std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(b));
        hex += two;
    }
    return hex;
}

std::string Show(const QString& text) {
    std::string shown;
    // Goes by code points, so a surrogate pair shows as one entry. The longest, "U+10FFFF " with
    // its NUL, takes 10 of the 12 bytes.
    for (const char32_t c : text.toUcs4()) {
        char u[12];
        std::snprintf(u, sizeof u, "U+%04X ", static_cast<unsigned>(c));
        shown += u;
    }
    return shown;
}

// The gap from 0xA0 to 0xDF holds the half-width katakana, which are single bytes. Takes an int so
// that the comparison does not depend on the sign of char.
bool IsLeadByte(int b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

TEST(Cp932Test, FollowsMicrosoftsTable) {
    const std::vector<CharmapEntry> charmap = ReadCharmap();
    // The exact count also catches a table that was cut short, which would otherwise pass with
    // fewer codes checked.
    ASSERT_EQ(charmap.size(), 9795u) << "cannot read " << TPCONF_CP932_TABLE;
    for (const CharmapEntry& e : charmap) {
        const QString expected = Char(e.unicode);
        EXPECT_EQ(Show(Cp932::decode(e.code)), Show(expected)) << "code " << Hex(e.code);
        std::string bytes;
        ASSERT_TRUE(Cp932::encode(expected, &bytes)) << Show(expected);
        EXPECT_EQ(Show(Cp932::decode(bytes)), Show(expected)) << "written as " << Hex(bytes);
        // Two codes can read as one character, but only one of them is written. For the others it
        // is enough that the written bytes read back as the same character.
        if (e.reversible) {
            EXPECT_EQ(Hex(bytes), Hex(e.code)) << Show(expected);
        }
    }
}

// One and two bytes the table does not list never read as a character: a lone lead byte,
// an undefined single byte and an undefined pair are U+FFFD, and an ASCII byte after a
// lead byte is read on its own, so no byte is lost.
TEST(Cp932Test, UndefinedBytesNeverReadAsACharacter) {
    std::map<std::string, char32_t> listed;
    for (const CharmapEntry& e : ReadCharmap()) {
        listed.emplace(e.code, e.unicode);
    }
    // With an empty table every byte would count as undefined, and the real cause would be lost
    // among hundreds of failures.
    ASSERT_FALSE(listed.empty());
    const QString replacement(QChar(0xFFFD));
    for (int first = 0; first < 256; ++first) {
        const std::string one(1, static_cast<char>(first));
        const auto single = listed.find(one);
        const QString alone = single != listed.end() ? Char(single->second) : replacement;
        EXPECT_EQ(Show(Cp932::decode(one)), Show(alone)) << Hex(one);
        if (!IsLeadByte(first)) {
            continue;
        }
        for (int second = 0; second < 256; ++second) {
            const std::string two = one + static_cast<char>(second);
            if (listed.count(two)) {
                continue;
            }
            // 81 20 gives U+FFFD and then the space, since the second byte is ASCII and stands for
            // itself. 85 80 gives a single U+FFFD for both bytes. Listed pairs with a second byte
            // below 0x80, such as F0 40, were skipped above.
            const QString expected = second < 0x80 ? replacement + QChar(second) : replacement;
            EXPECT_EQ(Show(Cp932::decode(two)), Show(expected)) << Hex(two);
        }
    }
}

TEST(Cp932Test, OddCodesThroughAField) {
    struct Case {
        const char* name;
        std::string stored;
        QString shown;
        std::optional<std::string> written; // what the shown text encodes to, if it can
    };
    const QString r(QChar(0xFFFD));
    // 87 90 and 81 E0 both read as U+2252, and the text is written as 81 E0, so reading a field
    // and storing it again can change its bytes. When adding a case, do not put a letter from a to
    // f or a digit straight after a \x escape: it would become part of the escape.
    const Case cases[] = {
        {"SUB keeps its byte", "\x1a", Char(0x1A), "\x1a"},
        {"FS keeps its byte", "\x1c", Char(0x1C), "\x1c"},
        {"DEL keeps its byte", "\x7f", Char(0x7F), "\x7f"},
        {"backslash and tilde are ASCII", "\\~", QStringLiteral("\\~"), "\\~"},
        {"first user-defined code", "\xf0\x40", Char(0xE000), "\xf0\x40"},
        {"last user-defined code", "\xf9\xfc", Char(0xE757), "\xf9\xfc"},
        {"NEC row 13 twin is written as the JIS code", "\x87\x90", Char(0x2252), "\x81\xe0"},
        {"IBM twin is written as the NEC code", "\xfa\x4a", Char(0x2160), "\x87\x54"},
        {"half-width katakana", "\xb1", Char(0xFF71), "\xb1"},
        {"lead byte at the end of the field", "A\x81", QStringLiteral("A") + r, std::nullopt},
        {"undefined single bytes", "\x80\xa0\xfd\xfe\xff", QString(5, QChar(0xFFFD)), std::nullopt},
        {"ASCII after a lead byte", "\x81\x20x", r + QStringLiteral(" x"), std::nullopt},
        {"undefined pair", "\x85\x80", r, std::nullopt},
        {"undefined pair then a character", "\x85\x9f\x88\x9f", r + Char(0x4E9C), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char field[8] = {};
        ASSERT_TRUE(tpconf::StoreText(field, c.stored));
        const QString shown = Cp932::fromField(field);
        EXPECT_EQ(Show(shown), Show(c.shown));
        // A marker that must survive a refusal: encode may change its output only when it
        // succeeds.
        std::string written = "untouched";
        EXPECT_EQ(Cp932::encode(shown, &written), c.written.has_value());
        EXPECT_EQ(Hex(written), Hex(c.written.value_or("untouched")));
    }
}

TEST(Cp932Test, RefusesWhatCp932CannotHold) {
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"emoji", QStringLiteral("a😀")},
        {"yen sign, which would read back as a backslash", Char(0xA5)},
        {"wave dash, which would read back as a full-width tilde", Char(0x301C)},
        {"language tag, which would be dropped", QStringLiteral("a") + Char(0xE0001)},
        {"lone surrogate", QString(QChar(0xD800))},
        {"replacement character", QString(QChar(0xFFFD))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same rule for the QByteArray overload. Refusing U+FFFD matters most here: it is what
        // undefined bytes are shown as, so writing it would replace the original bytes with
        // something else.
        QByteArray bytes("untouched");
        EXPECT_FALSE(Cp932::encode(c.text, &bytes));
        EXPECT_EQ(bytes, QByteArray("untouched"));
    }
}

TEST(Cp932Test, StoresIntoAFieldOrLeavesIt) {
    // The field starts out full, so leftover letters would show if a shorter text did not clear
    // the rest. The explicit length counts the NUL as part of the string.
    const std::string before("VWXYZ\0", 6);
    const struct {
        QString text;
        FieldStore result;
        std::string field;
    } cases[] = {
        {QStringLiteral("ab"), FieldStore::Stored, std::string("ab\0\0\0\0", 6)},
        {QString(), FieldStore::Stored, std::string(6, '\0')},
        {QStringLiteral("aあい"), FieldStore::Stored, std::string("a\x82\xa0\x82\xa2\0", 6)},
        {QStringLiteral("abcdef"), FieldStore::TooLong, before},
        {QStringLiteral("あいう"), FieldStore::TooLong, before},
        {QStringLiteral("a😀"), FieldStore::NotCp932, before},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), FieldStore::NotCp932, before},
    };
    // Six bytes hold five of text and a NUL. "aあい" is 1 + 2 + 2 = 5 and just fits, while "abcdef"
    // and "あいう" are 6 and do not. A NUL inside the text is refused too, since the field's text
    // would end there.
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.text));
        char field[6];
        std::memcpy(field, before.data(), sizeof field);
        EXPECT_EQ(Cp932::store(field, c.text), c.result);
        EXPECT_EQ(Hex(std::string(field, sizeof field)), Hex(c.field));
    }
}

TEST(Cp932Test, FitsTheHeadOfATextIntoBytes) {
    using U = Cp932::Unheld;
    // maxBytes counts text only, with no room for a NUL: "abc" fits into 3. A two-byte character
    // is never split, so "あいう" in 5 stops at 4. A character that cannot be held is passed over at
    // no cost, or stays in the text and counts as one byte, which makes "a😀b" 3. leftOut is set
    // for either kind of loss, and a negative limit leaves nothing.
    const struct {
        QString text;
        int maxBytes;
        U unheld;
        QString fitted;
        int bytes;
        bool leftOut;
    } cases[] = {
        {QStringLiteral("abc"), 3, U::LeaveOut, QStringLiteral("abc"), 3, false},
        {QStringLiteral("あいう"), 5, U::LeaveOut, QStringLiteral("あい"), 4, true},
        {QStringLiteral("aあい"), 4, U::LeaveOut, QStringLiteral("aあ"), 3, true},
        {QStringLiteral("a😀b"), 5, U::LeaveOut, QStringLiteral("ab"), 2, true},
        {QStringLiteral("a😀b"), 5, U::CountOneByte, QStringLiteral("a😀b"), 3, false},
        {QStringLiteral("😀あいう"), 4, U::LeaveOut, QStringLiteral("あい"), 4, true},
        {QStringLiteral("a") + Char(0xA5) + QStringLiteral("b"), 9, U::LeaveOut,
         QStringLiteral("ab"), 2, true},
        {QStringLiteral("abc"), -1, U::LeaveOut, QString(), 0, true},
        {QString(), 0, U::LeaveOut, QString(), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.text) + "in " + std::to_string(c.maxBytes));
        const Cp932::Fitted fitted = Cp932::fit(c.text, c.maxBytes, c.unheld);
        EXPECT_EQ(Show(fitted.text), Show(c.fitted));
        EXPECT_EQ(fitted.bytes, c.bytes);
        EXPECT_EQ(fitted.leftOut, c.leftOut);
    }
}
