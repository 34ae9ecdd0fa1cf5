#pragma once

#include "FixedText.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace tpconf {

// What became of a text stored into a record field.
enum class FieldStore {
    Stored,   // the field holds the text, its NUL and zeros to the end
    NotCp932, // a character CP932 cannot hold, or a NUL, which would end the text early
    TooLong,  // the text does not fit with its NUL
};

// The one place where texts cross between the records (bytes of Windows code page 932,
// Microsoft's table, as the download tool reads them) and the screen (Unicode).
//
// Conversion is the system's own: glibc's iconv "CP932" on Linux, the Windows API on
// Windows (Cp932System.h). Both follow Microsoft's table, the user-defined area
// F040-F9FC <-> U+E000-U+E757 included.
//
// Decoding never drops a byte and never joins bytes into a character the table does not
// define. Bytes that are not a character become U+FFFD, the way browsers read Shift_JIS:
// an undefined single byte (0x80, 0xA0, 0xFD-0xFF) and a lead byte at the end of the text
// are one U+FFFD each; a lead byte whose pair is undefined is one U+FFFD together with its
// second byte, unless that byte is ASCII, which is then read on its own. A text holding
// U+FFFD cannot be encoded again, so a field shown from damaged bytes can only be written
// back from its stored bytes, never from its text.
//
// Encoding accepts a text only when its bytes decode back to exactly that text: a
// character CP932 cannot hold refuses the whole text, and nothing ever becomes "?".
class Cp932 {
public:
    static QString decode(std::string_view bytes);

    // False, with `out` left as it was, when a character has no CP932 form.
    static bool encode(const QString& text, QByteArray* out);
    static bool encode(const QString& text, std::string* out);

    // The text of a record field, for the screen.
    template <std::size_t N> static QString fromField(const char (&field)[N]) {
        return decode(FieldText(field));
    }

    // Stores the text into a record field: the text, its NUL and zeros to the end. The
    // field is left as it was unless the result is Stored.
    template <std::size_t N> static FieldStore store(char (&field)[N], const QString& text) {
        return storeInto(field, N, text);
    }

    // store() for callers that need no reason.
    template <std::size_t N> static bool toField(char (&field)[N], const QString& text) {
        return store(field, text) == FieldStore::Stored;
    }

    // What fit() does with a character CP932 cannot hold: leave it out of the result, or
    // keep it and count it as one byte, the width of the replacement a display shows.
    enum class Unheld { LeaveOut, CountOneByte };

    struct Fitted {
        QString text;         // the leading part of the text that fits
        int bytes = 0;        // its width in CP932 bytes
        bool leftOut = false; // something of the text is not in `text`
    };

    // The longest leading part of `text` whose CP932 form takes at most `maxBytes`,
    // never half a double-byte character, as an edit box with a byte limit takes it.
    static Fitted fit(const QString& text, int maxBytes, Unheld unheld);

private:
    static FieldStore storeInto(char* field, std::size_t size, const QString& text);
};

} // namespace tpconf
