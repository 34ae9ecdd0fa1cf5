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
        if (font.styleStrategy() != edit_->font().styleStrategy()) {
            edit_->setFont(font);
        }
    }

    QLineEdit* edit_;
    GlyphForGlyph glyphs_;
};

} // namespace

bool GlyphForGlyph::covers(const QString& text, const QFont& font) {
    for (QChar c : text) {
        if (advance(c, font) < 0) {
            return false;
        }
    }
    return true;
}

qreal GlyphForGlyph::advance(QChar c, const QFont& font) {
    const QFont face = FaceOf(font);
    if (face != font_) {
        font_ = face;
        face_ = QRawFont::fromFont(face);
        advances_.clear();
    }
    auto known = advances_.constFind(c.unicode());
    if (known != advances_.constEnd()) {
        return *known;
    }
    bool plain = c.unicode() >= 0x20 && !c.isSurrogate() && face_.supportsCharacter(c);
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
    return *advances_.insert(c.unicode(), plain ? QFontMetricsF(font_).horizontalAdvance(c) : -1.0);
}

QFont GlyphForGlyph::fontFor(const QString& text, QFont font) {
    font.setStyleStrategy(covers(text, font) ? QFont::PreferNoShaping : QFont::PreferDefault);
    return font;
}

void GlyphForGlyph::followText(QLineEdit* edit) {
    new EditFollower(edit);
}
