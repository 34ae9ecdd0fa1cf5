#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>

class QLineEdit;

// Which texts the program's face draws glyph for glyph: every character as itself, one
// after the other. The program's texts are code page 932, Japanese and Latin, which need
// no shaping, so its face is set to lay texts out unshaped (UiFont): they look the same,
// painting them costs a fraction, and the shaping engine is not brought in at all. A text
// with a control character (from damaged bytes), a character the face lacks (a
// user-defined one) or one that joins its neighbours would look different unshaped:
// shaped, the first two show as a box, unshaped as nothing. Such a text is drawn shaped.
class GlyphForGlyph {
public:
    // Measures in this font's face from here on (shaped or not, the same face).
    void setFont(const QFont& font);

    // Whether the face draws every character of the text as itself.
    bool covers(const QString& text);
    // The advance of the character in the face, or -1 when it does not draw it as itself.
    qreal advance(QChar c) { return c.unicode() < kAscii ? ascii_[c.unicode()] : otherAdvance(c); }

    // The font to lay the text out in: unshaped when its face covers the text, shaped
    // otherwise.
    QFont fontFor(const QString& text, QFont font);

    // Keeps the edit's font shaped while its text is not covered, and unshaped while it is.
    static void followText(QLineEdit* edit);

private:
    static constexpr char16_t kAscii = 0x80;

    qreal otherAdvance(QChar c);
    qreal measure(QChar c) const;

    // The font last given, and its face with what was measured in it: ASCII in a table,
    // the rest as met.
    QFont given_;
    QFont face_;
    QRawFont raw_;
    qreal ascii_[kAscii] = {};
    QHash<char16_t, qreal> others_;
};
