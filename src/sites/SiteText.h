#pragma once

#include <QByteArray>
#include <QString>

namespace tpconf {

// A text read from another program's site list. Sources that store Shift_JIS keep their
// bytes, so a text that goes into a record unchanged keeps exactly the bytes it had; the
// Unicode form is for the screen and for the sources that store UTF-8.
struct SiteText {
    QString text;
    QByteArray cp932; // the stored bytes, when the source held CP932 (fromCp932)
    bool fromCp932 = false;

    static SiteText unicode(const QString& text) { return SiteText{text, {}, false}; }
    // Bytes in CP932; text is their decoding (with replacement characters where a byte
    // sequence is not CP932, which the field check then refuses).
    static SiteText cp932Bytes(const QByteArray& bytes);
    // UTF-8 when the bytes are valid UTF-8, otherwise CP932, the ANSI code page of the
    // Japanese Windows these files come from.
    static SiteText utf8OrCp932(const QByteArray& bytes);

    bool isEmpty() const { return fromCp932 ? cp932.isEmpty() : text.isEmpty(); }
};

// Strict UTF-8: false when the bytes are not valid UTF-8 (a BOM is not skipped).
bool DecodeUtf8(const QByteArray& bytes, QString* out);

// The value of one hexadecimal digit, either case; -1 for another character.
int HexDigitValue(char c);

// Strict CP932: false when a byte sequence is not a CP932 character.
bool DecodeCp932(const QByteArray& bytes, QString* out);

// Undoes an escaping that writes a byte as `marker` and two hex digits (either case);
// with `markerDoubles` the marker twice stands for itself. False for a damaged escape.
bool UnescapeHex(const QByteArray& escaped, char marker, bool markerDoubles, QByteArray* out);

// Hexadecimal digits to bytes, either case; false for an odd count or another character.
bool DecodeHex(const QByteArray& hex, QByteArray* out);

} // namespace tpconf
