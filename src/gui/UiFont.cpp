#include "UiFont.h"

#include <QFont>
#include <QStringList>

namespace tpconf {

QFont UiFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace tpconf
