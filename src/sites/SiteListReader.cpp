/*
 * Turns bytes or a file into a SiteList and failures into messages for the user. readFile() loads
 * the file within a size limit and hands the bytes to read(), which detects the format if none was
 * named and passes them on to that format's reader. Host data is decoded here, into records plus a
 * site for each. detectFile() stands apart: it looks at the start of a file and builds no list.
 */
#include "SiteListReader.h"

#include "FfftpReader.h"
#include "FileZillaReader.h"
#include "FixedText.h"
#include "HostDataCodec.h"
#include "WinScpReader.h"

#include <QFileInfo>

namespace tpconf {

namespace {

// The hosts of a host data file, with a site for each that shows it.
bool ReadHostData(const QByteArray& bytes, SiteList* out, QString* error) {
    auto hosts = std::make_shared<HostList>();
    HostDataError damage;
    // On damage the function returns before *out is assigned, so the caller's list stays as it
    // was.
    if (!HostDataCodec::decode(bytes.constData(), static_cast<std::size_t>(bytes.size()), *hosts,
                               &damage)) {
        *error = QStringLiteral("ホストデータファイルが壊れています: %1")
                     .arg(QString::fromStdString(damage.message()));
        return false;
    }
    SiteList list;
    list.format = SiteListFormat::Tpd;
    list.sites.reserve(static_cast<std::size_t>(hosts->count()));
    // Keeps the field's own bytes beside their decoding, so the text for the screen does not
    // replace what was stored.
    const auto text = [](const auto& field) {
        const std::string_view bytes = FieldText(field);
        return SiteText::cp932Bytes(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    };
    // Sites are added in the order of the hosts, one for each. SiteImport uses a site's index to
    // find its host, so skipping or sorting here would import the wrong records.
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
    // Handed over last, because the loop still reads through this pointer.
    list.hosts = std::move(hosts);
    *out = std::move(list);
    return true;
}

} // namespace

SiteListReader::Result SiteListReader::read(const QByteArray& bytes,
                                            std::optional<SiteListFormat> format, SiteList* out,
                                            QString* error) {
    // A format named by the caller is taken without looking at the content; a mismatch then shows
    // as that reader's own error.
    if (!format) {
        format = DetectSiteListFormat(bytes);
    }
    if (!format) {
        *error = QStringLiteral("FileZilla・WinSCP・FFFTP のどのサイトリストでもありません");
        return Result::Refused;
    }
    // Stays false for a value outside the enumeration, which is then refused.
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

std::optional<SiteListFormat> SiteListReader::detectFile(const QString& path,
                                                         SmallFile::Source source) {
    // The XML root and the INI sections that tell the formats apart stand near the start.
    constexpr qint64 kLookedAt = 1024 * 1024;
    QByteArray bytes;
    QString reason;
    // A file that cannot be read and one of no known format give the same empty result; the reason
    // is dropped.
    if (SmallFile::read(path, source, kLookedAt, &bytes, &reason) != SmallFile::Result::Ok) {
        return std::nullopt;
    }
    return DetectSiteListFormat(bytes);
}

SiteListReader::Result SiteListReader::readFile(const QString& path, SmallFile::Source source,
                                                std::optional<SiteListFormat> format, SiteList* out,
                                                QString* error) {
    // Messages name the file without its folders.
    const QString label = QFileInfo(path).fileName();
    QByteArray bytes;
    QString reason;
    // Asking for one byte over the limit shows whether a file is too large without knowing its
    // size beforehand, which a stream could not tell: 67108864 bytes pass, 67108865 are refused
    // below.
    switch (SmallFile::read(path, source, kMaxFileSize + 1, &bytes, &reason)) {
    case SmallFile::Result::Ok:
        break;
    case SmallFile::Result::NotOpened:
        *error = QStringLiteral("ファイル「%1」を開けません: %2").arg(label, reason);
        return Result::Unreadable;
    case SmallFile::Result::NotRead:
        *error = QStringLiteral("ファイル「%1」を読み込めません: %2").arg(label, reason);
        return Result::Unreadable;
    }
    if (bytes.size() > kMaxFileSize) {
        *error = QStringLiteral("「%1」: サイトリストにしては大きすぎます（%2 MB まで）")
                     .arg(label)
                     .arg(kMaxFileSize / (1024 * 1024));
        return Result::Refused;
    }
    const Result result = read(bytes, format, out, error);
    // read() knows no file name, so it is put before the message here. Both values go into one
    // arg() call, so a "%2" within the file name is not taken for a placeholder.
    if (result != Result::Ok) {
        *error = QStringLiteral("「%1」: %2").arg(label, *error);
    }
    return result;
}

} // namespace tpconf
