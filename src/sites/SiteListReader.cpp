#include "SiteListReader.h"

#include "FfftpReader.h"
#include "FileZillaReader.h"
#include "WinScpReader.h"

#include <QFile>
#include <QFileInfo>

namespace tpconf {

SiteListReader::Result SiteListReader::read(const QByteArray& bytes,
                                            std::optional<SiteListFormat> format, SiteList* out,
                                            QString* error) {
    if (!format) {
        format = DetectSiteListFormat(bytes);
    }
    if (!format) {
        *error = QStringLiteral("FileZilla・WinSCP・FFFTP のどのサイトリストでもありません");
        return Result::Refused;
    }
    bool ok = false;
    switch (*format) {
    case SiteListFormat::FileZilla:
        ok = FileZillaReader::read(bytes, out, error);
        break;
    case SiteListFormat::WinScp:
        ok = WinScpReader::read(bytes, out, error);
        break;
    case SiteListFormat::Ffftp:
        ok = FfftpReader::read(bytes, out, error);
        break;
    }
    return ok ? Result::Ok : Result::Refused;
}

SiteListReader::Result SiteListReader::readFile(const QString& path,
                                                std::optional<SiteListFormat> format, SiteList* out,
                                                QString* error) {
    const QString label = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("ファイル「%1」を開けません: %2").arg(label, file.errorString());
        return Result::Unreadable;
    }
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        *error =
            QStringLiteral("ファイル「%1」を読み込めません: %2").arg(label, file.errorString());
        return Result::Unreadable;
    }
    if (bytes.size() > kMaxFileSize) {
        *error = QStringLiteral("「%1」: サイトリストにしては大きすぎます（%2 MB まで）")
                     .arg(label)
                     .arg(kMaxFileSize / (1024 * 1024));
        return Result::Refused;
    }
    const Result result = read(bytes, format, out, error);
    if (result != Result::Ok) {
        *error = QStringLiteral("「%1」: %2").arg(label, *error);
    }
    return result;
}

} // namespace tpconf
