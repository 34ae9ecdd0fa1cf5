#pragma once

#include "StandardStreams.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace tpconf {

// tpd writes UTF-8, whatever the locale says (and characters to a Windows console).
inline void PrintText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    StandardStreams::write(stream, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace tpconf
