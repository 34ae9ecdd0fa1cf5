/*
 * Chooses between drawing a text without shaping and Qt's default, by whether each of its
 * characters can stand as a single glyph of the font. fontFor() first sets the face, then covers()
 * looks for a negative advance, the mark of a character that needs shaping. Measured advances are
 * kept until the face changes. A follower object repeats the choice for a line edit whenever its
 * text changes.
 */
#include "GlyphForGlyph.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QObject>

namespace {

// The font as a face: shaped or not, the same glyphs and advances.
QFont FaceOf(QFont font) {
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

// One edit's following of its text.
class EditFollower : public QObject {
public:
    explicit EditFollower(QLineEdit* edit) : QObject(edit), edit_(edit) {
        connect(edit, &QLineEdit::textChanged, this, [this] { follow(); });
        follow();
    }

private:
    void follow() {
        const QFont font = glyphs_.fontFor(edit_->text(), edit_->font());
        // fontFor() changes nothing but the strategy, so comparing that is enough to spare the
        // edit a needless font change.
        if (font.styleStrategy() != edit_->font().styleStrategy()) {
            edit_->setFont(font);
        }
    }

    QLineEdit* edit_;
    GlyphForGlyph glyphs_;
};

} // namespace

void GlyphForGlyph::setFont(const QFont& font) {
    if (font == given_ && raw_.isValid()) {
        return;
    }
    given_ = font;
    const QFont face = FaceOf(font);
    // Fonts that differ only in strategy share a face, so the measured advances survive a switch
    // between shaped and unshaped.
    if (face == face_ && raw_.isValid()) {
        return;
    }
    face_ = face;
    raw_ = QRawFont::fromFont(face_);
    others_.clear();
    for (char16_t c = 0; c < kAscii; ++c) {
        ascii_[c] = measure(QChar(c));
    }
}

bool GlyphForGlyph::covers(const QString& text) {
    for (QChar c : text) {
        if (advance(c) < 0) {
            return false;
        }
    }
    return true;
}

qreal GlyphForGlyph::otherAdvance(QChar c) {
    auto known = others_.constFind(c.unicode());
    if (known == others_.constEnd()) {
        known = others_.insert(c.unicode(), measure(c));
    }
    return *known;
}

qreal GlyphForGlyph::measure(QChar c) const {
    // Half of a surrogate pair is no character by itself, so a text holding one is left to
    // shaping.
    bool plain = c.unicode() >= 0x20 && !c.isSurrogate() && raw_.supportsCharacter(c);
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        plain = false;
        break;
    default:
        break;
    }
    // A zero advance still counts as covered; only a negative one is refused.
    return plain ? QFontMetricsF(face_).horizontalAdvance(c) : -1.0;
}

QFont GlyphForGlyph::fontFor(const QString& text, QFont font) {
    setFont(font);
    font.setStyleStrategy(covers(text) ? QFont::PreferNoShaping : QFont::PreferDefault);
    return font;
}

void GlyphForGlyph::followText(QLineEdit* edit) {
    // The edit owns the follower as its parent and deletes it.
    new EditFollower(edit);
}
