#include "UiFont.h"

#include <QFont>
#include <QStringList>

namespace tpconf {

QFont UiFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(pixelSize);
    // The program's own texts need no shaping, and edits and lists shape what does
    // (GlyphForGlyph).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace tpconf
