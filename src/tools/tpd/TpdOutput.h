#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace tpconf {

// tpd writes UTF-8, whatever the locale says.
inline void PrintText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

} // namespace tpconf
