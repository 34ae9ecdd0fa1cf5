#include "Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tpconf {

namespace {
constexpr const char* kCodecName = "cp932";
}

QString Cp932::decode(std::string_view bytes) {
    QStringDecoder decoder(kCodecName);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool Cp932::encode(const QString& text, QByteArray* out) {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || !encoder.isValid()) {
        return false;
    }
    if (out) {
        *out = std::move(bytes);
    }
    return true;
}

bool Cp932::encode(const QString& text, std::string* out) {
    QByteArray bytes;
    if (!encode(text, &bytes)) {
        return false;
    }
    if (out) {
        out->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return true;
}

bool Cp932::canEncode(const QString& text) {
    return encode(text, static_cast<QByteArray*>(nullptr));
}

int Cp932::byteLength(const QString& text) {
    QByteArray bytes;
    return encode(text, &bytes) ? static_cast<int>(bytes.size()) : -1;
}

} // namespace tpconf
