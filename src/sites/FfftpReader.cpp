/*
 * Turns the bytes of an FFFTP settings file into a SiteList. read() makes sure the file is FFFTP's
 * and not encrypted as a whole, picks the text encoding from its version, and lets Reader collect
 * the text-file extensions and then the numbered host sections. Hosts take missing values from the
 * DefaultHost section. An entry that cannot be used stays in the list with its reason in leftOut,
 * while a file-wide problem fails the read and leaves the caller's list untouched.
 */
#include "FfftpReader.h"

#include "Cp932.h"
#include "FfftpPassword.h"
#include "HostRecord.h"
#include "IniFile.h"
#include "SiteReasons.h"

#include <QSet>

namespace tpconf {

namespace {

// From this version on FFFTP writes its strings as UTF-8, before it as Shift_JIS.
constexpr int kFirstUtf8Version = 1980;
// A host's Set value holds both parts: 0x8002 is a group at depth 2, and 2 is a plain host at
// depth 2.
constexpr int kGroupFlag = 0x8000;
constexpr int kDepthMask = 0x7FFF;
// Real files nest a few groups; far deeper is a damaged or hostile file.
constexpr int kMaxGroupDepth = 100;
constexpr int kDefaultPort = 21;
constexpr std::size_t kMaxExtensionBytes = sizeof(ExtEntry::ExtName) - 1;

bool HasAnyOf(const QString& text, const QString& characters) {
    for (const QChar c : characters) {
        if (text.contains(c)) {
            return true;
        }
    }
    return false;
}

// Unknown stands for a Version that is missing or no number; each value is then judged by its own
// bytes.
enum class TextEncoding { Utf8, ShiftJis, Unknown };

// Keeps a reference to the parsed file, which must outlive the reader.
class Reader {
public:
    Reader(const IniFile& ini, TextEncoding encoding) : ini_(ini), encoding_(encoding) {}

    // A string value, unescaped and decoded. False for a damaged value.
    bool text(const QByteArray& escaped, SiteText* out) const {
        QByteArray bytes;
        if (!FfftpReader::unescape(escaped, &bytes)) {
            return false;
        }
        // Past the unescaping, only the UTF-8 case can refuse a value here.
        switch (encoding_) {
        case TextEncoding::Utf8: {
            QString decoded;
            if (!DecodeUtf8(bytes, &decoded)) {
                return false;
            }
            *out = SiteText::unicode(decoded);
            return true;
        }
        case TextEncoding::ShiftJis:
            *out = SiteText::cp932Bytes(bytes);
            return true;
        case TextEncoding::Unknown:
            *out = SiteText::utf8OrCp932(bytes);
            return true;
        }
        return false;
    }

    bool readHosts(SiteList* list, QString* error) {
        const IniFile::Section* options = ini_.section("FFFTP\\Options");
        const IniFile::Section* defaults = ini_.section("FFFTP\\Options\\DefaultHost");
        readAsciiList(options, list);

        // More host sections than the file has sections cannot be there.
        qint64 count = static_cast<qint64>(ini_.sections().size());
        // A SetNum that is missing, negative or no number leaves the section count as the limit.
        // With 12 sections, a SetNum of 1000000 still means 12 rounds.
        if (options) {
            bool ok = false;
            const qint64 setNum = options->value("SetNum").value_or("").trimmed().toLongLong(&ok);
            if (ok && setNum >= 0) {
                count = std::min(count, setNum);
            }
        }
        QStringList groups; // the groups the next host sits in, outermost first
        for (qint64 i = 0; i < count; ++i) {
            const IniFile::Section* section =
                ini_.section("FFFTP\\Options\\Host" + QByteArray::number(i));
            // A gap in the numbering is passed over and does not end the list.
            if (!section) {
                continue;
            }
            bool ok = false;
            const int set = section->value("Set").value_or("0").trimmed().toInt(&ok);
            // The depth cannot exceed the groups known so far: a Set of 5 with two groups open
            // gives 2. An unreadable Set puts the host at the top level.
            const int depth = ok ? std::min<int>(set & kDepthMask, groups.size()) : 0;
            // This fails the whole read, unlike a bad value, which costs only its own host.
            if (depth >= kMaxGroupDepth) {
                *error =
                    QStringLiteral("グループの入れ子が深すぎます（%1 段まで）").arg(kMaxGroupDepth);
                return false;
            }
            SourceSite site = readHost(*section, defaults);
            site.folders = groups.mid(0, depth);
            if (!ok) {
                leaveOut(site, SiteReasons::badValue("Set"));
            } else if (set & kGroupFlag) {
                // Assigned directly, so it replaces whatever reason readHost() noted for the
                // group's own values. The group then closes its siblings and what they held: with
                // A and B open, a group C at depth 1 leaves A and C, and a following host at depth
                // 2 sits in A, C. Plain hosts leave the stack alone.
                site.leftOut = SiteReasons::group();
                groups = site.folders;
                groups.append(site.name.text);
            }
            list->sites.push_back(std::move(site));
        }
        return true;
    }

private:
    // The first reason stays, so the order of the checks in readHost() decides which one is kept.
    static void leaveOut(SourceSite& site, const QString& reason) {
        if (site.leftOut.isEmpty()) {
            site.leftOut = reason;
        }
    }

    SourceSite readHost(const IniFile::Section& own, const IniFile::Section* defaults) const {
        SourceSite site;
        // The host's own value wins; DefaultHost is asked only when the host lacks the key.
        auto raw = [&](const QByteArray& key) -> std::optional<QByteArray> {
            if (auto value = own.value(key)) {
                return value;
            }
            return defaults ? defaults->value(key) : std::nullopt;
        };
        // A key that neither section has gives empty text and no reason; only a damaged value
        // leaves the site out.
        auto string = [&](const QByteArray& key) {
            SiteText out;
            if (const auto value = raw(key); value && !text(*value, &out)) {
                leaveOut(site, SiteReasons::badValue(key));
            }
            return out;
        };
        auto number = [&](const QByteArray& key, int fallback) {
            const auto value = raw(key);
            if (!value) {
                return fallback;
            }
            bool ok = false;
            // toInt() gives 0 on failure, so Port=abc also fails the port range below, but the
            // reason noted here stays.
            const int n = value->trimmed().toInt(&ok);
            if (!ok) {
                leaveOut(site, SiteReasons::badValue(key));
            }
            return n;
        };

        site.name = string("HostName");
        site.host = string("HostAdrs");
        site.user = string("UserName");
        site.localDir = string("LocalDir");
        site.remoteDir = string("RemoteDir");
        // Set is read from the host's own section only, as in readHosts(); a default must not turn
        // hosts into groups.
        if (own.value("Set").value_or("0").trimmed().toInt() & kGroupFlag) {
            return site; // a group: the caller says so; nothing else of it matters
        }
        if (number("SFTP", 0) != 0) {
            leaveOut(site, SiteReasons::notFtp(QStringLiteral("SFTP")));
        }
        const int port = number("Port", kDefaultPort);
        // Only port 21 goes through: 0 and 70000 are bad ports, while 2121 is valid but still
        // leaves the site out, with a different reason.
        if (port < 1 || port > 65535) {
            leaveOut(site, SiteReasons::badPort(QString::fromLatin1(raw("Port").value_or(""))));
        } else if (port != kDefaultPort) {
            leaveOut(site, SiteReasons::port(port));
        }
        if (!string("Account").isEmpty()) {
            leaveOut(site, SiteReasons::account());
        }
        if (number("Anonymous", 0) != 0) {
            // Replaces the user name read above, and a stored password is not looked at.
            site.user = SiteText::unicode(QStringLiteral("anonymous"));
            site.password = SitePassword::anonymous();
        } else {
            QByteArray stored;
            // The escapes come off before parse() tests the first characters. An unreadable
            // password does not leave the site out; its reason is kept in the password itself.
            if (!FfftpReader::unescape(raw("Password").value_or(""), &stored)) {
                site.password = SitePassword::unreadable(SiteReasons::unreadablePassword());
            } else {
                site.password = FfftpPassword::parse(stored);
            }
        }
        return site;
    }

    // [FFFTP\Options] AsciiFile ("*.txt" patterns between \00 escapes), or in older files
    // Ascii (extensions between ";").
    void readAsciiList(const IniFile::Section* options, SiteList* list) const {
        if (!options) {
            return;
        }
        QList<QByteArray> patterns;
        // AsciiFile holds file-name patterns, of which only "*.ext" names an extension;
        // the older Ascii holds the extensions themselves.
        bool wildcards = false;
        if (const auto asciiFile = options->value("AsciiFile")) {
            wildcards = true;
            QByteArray bytes;
            if (!FfftpReader::unescape(*asciiFile, &bytes)) {
                list->notes.append(QStringLiteral(
                    "テキストファイルの一覧（AsciiFile）が壊れているため使いません"));
                // A damaged AsciiFile ends the list here, without falling back to Ascii.
                return;
            }
            // The separators are NULs only after unescaping, so the split has to follow it.
            patterns = bytes.split('\0');
        } else if (const auto ascii = options->value("Ascii")) {
            patterns = ascii->split(';');
        }
        QSet<QString> seen;
        for (const QByteArray& pattern : patterns) {
            // A separator at the end of the list leaves an empty last piece, which is no error.
            if (pattern.trimmed().isEmpty()) {
                continue;
            }
            SiteText decoded;
            if (!text(pattern, &decoded)) {
                list->notes.append(QStringLiteral(
                    "テキストファイルの指定を読めないため使いません（壊れています）"));
                continue;
            }
            QString ext = decoded.text.trimmed();
            // From AsciiFile, "*.txt" gives "txt", and "readme" is cleared so that the check below
            // reports it. From Ascii, "txt", ".txt" and "*.txt" all give "txt".
            if (ext.startsWith(QLatin1String("*."))) {
                ext = ext.mid(2);
            } else if (wildcards) {
                ext.clear();
            } else if (ext.startsWith(QLatin1Char('.'))) {
                ext = ext.mid(1);
            }
            std::string bytes;
            // The dot is refused inside an extension too, so "*.tar.gz" ends in a note. The length
            // is counted in encoded bytes, where a Japanese character can take two.
            if (ext.isEmpty() || HasAnyOf(ext, QStringLiteral("*?./\\")) ||
                !Cp932::encode(ext, &bytes) || bytes.size() > kMaxExtensionBytes) {
                list->notes.append(
                    QStringLiteral("テキストファイルの指定「%1」は拡張子（*.txt の形）"
                                   "でないため使いません")
                        .arg(decoded.text.left(100)));
                continue;
            }
            // Case does not matter for duplicates, and the first spelling is kept: "TXT" after
            // "txt" is dropped.
            if (!seen.contains(ext.toLower())) {
                seen.insert(ext.toLower());
                list->asciiExtensions.append(ext);
            }
        }
    }

    const IniFile& ini_;
    TextEncoding encoding_;
};

} // namespace

bool FfftpReader::unescape(const QByteArray& escaped, QByteArray* out) {
    return UnescapeHex(escaped, '\\', true, out);
}

bool FfftpReader::read(const QByteArray& bytes, SiteList* out, QString* error) {
    const IniFile ini = IniFile::parse(bytes);
    bool isFfftp = false;
    for (const IniFile::Section& section : ini.sections()) {
        const QByteArray lower = section.name.toLower();
        // The backslash keeps out names that merely begin alike, such as "ffftp2".
        if (lower == "ffftp" || lower.startsWith("ffftp\\")) {
            isFfftp = true;
            break;
        }
    }
    if (!isFfftp) {
        *error = QStringLiteral("FFFTP の設定ファイル（ffftp.ini）ではありません");
        return false;
    }
    const IniFile::Section* main = ini.section("FFFTP");
    if (main && main->value("EncryptAll").value_or("0").trimmed() == "1") {
        *error = QStringLiteral("ファイル全体が暗号化されているため読めません（EncryptAll=1）。"
                                "FFFTP で設定の暗号化をやめて保存し直してから取り込んでください");
        return false;
    }
    TextEncoding encoding = TextEncoding::Unknown;
    if (const auto version = main ? main->value("Version") : std::nullopt) {
        bool ok = false;
        const int number = version->trimmed().toInt(&ok);
        if (ok) {
            // Version 1979 gives Shift_JIS and 1980 gives UTF-8.
            encoding = number >= kFirstUtf8Version ? TextEncoding::Utf8 : TextEncoding::ShiftJis;
        }
    }
    SiteList list;
    list.format = SiteListFormat::Ffftp;
    // An unknown encoding counts as UTF-8 for the list as a whole.
    list.textIsUtf8 = encoding != TextEncoding::ShiftJis;
    // Filled in a local list, so a failure halfway hands over no partial result.
    if (!Reader(ini, encoding).readHosts(&list, error)) {
        return false;
    }
    *out = std::move(list);
    return true;
}

} // namespace tpconf
