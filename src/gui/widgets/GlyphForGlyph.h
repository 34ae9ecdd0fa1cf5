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
    // Whether the font's face draws every character of the text as itself.
    bool covers(const QString& text, const QFont& font);
    // The advance of the character in the font, or -1 when its face does not draw it as
    // itself.
    qreal advance(QChar c, const QFont& font);
    // The font to lay the text out in: unshaped when the face covers it, shaped otherwise.
    QFont fontFor(const QString& text, QFont font);

    // Keeps the edit's font shaped while its text is not covered, and unshaped while it is.
    static void followText(QLineEdit* edit);

private:
    // The face of the font (shaped or not), and what was measured in it.
    QFont font_;
    QRawFont face_;
    QHash<char16_t, qreal> advances_;
};
