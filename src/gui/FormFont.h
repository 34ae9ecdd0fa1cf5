#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The program's screen font at a pixel size: MS P Gothic where the desktop has it, else
// the IPA P Gothic that Debian ships, whose metrics are close enough for the fixed
// control positions of the forms.
inline QFont FormFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(pixelSize);
    return font;
}
