#include "SiteListReader.h"

#include "FfftpReader.h"
#include "FileZillaReader.h"
#include "FixedText.h"
#include "HostDataCodec.h"
#include "WinScpReader.h"

#include <QFile>
#include <QFileInfo>

namespace tpconf {

namespace {

// The hosts of a host data file, with a site for each that shows it.
bool ReadHostData(const QByteArray& bytes, SiteList* out, QString* error) {
    auto hosts = std::make_shared<HostList>();
    HostDataError damage;
    if (!HostDataCodec::decode(bytes.constData(), static_cast<std::size_t>(bytes.size()), *hosts,
                               &damage)) {
        *error = QStringLiteral("ホストデータファイルが壊れています: %1")
                     .arg(QString::fromStdString(damage.message()));
        return false;
    }
    SiteList list;
    list.format = SiteListFormat::Tpd;
    list.sites.reserve(static_cast<std::size_t>(hosts->count()));
    const auto text = [](const auto& field) {
        const std::string_view bytes = FieldText(field);
        return SiteText::cp932Bytes(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    };
    for (int i = 0; i < hosts->count(); ++i) {
        const HostRecord& host = (*hosts)[i];
        SourceSite site;
        site.name = text(host.Name);
        site.host = text(host.Host);
        site.user = text(host.UserID);
        site.password = SitePassword::stored(text(host.Password));
        site.remoteDir = text(host.InitDirectry);
        site.localDir = text(host.LocalDirectry);
        list.sites.push_back(std::move(site));
    }
    list.hosts = std::move(hosts);
    *out = std::move(list);
    return true;
}

} // namespace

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
    case SiteListFormat::Tpd:
        ok = ReadHostData(bytes, out, error);
        break;
    }
    return ok ? Result::Ok : Result::Refused;
}

std::optional<SiteListFormat> SiteListReader::detectFile(const QString& path) {
    // The XML root and the INI sections that tell the formats apart stand near the start.
    constexpr qint64 kLookedAt = 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.read(kLookedAt);
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return DetectSiteListFormat(bytes);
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
