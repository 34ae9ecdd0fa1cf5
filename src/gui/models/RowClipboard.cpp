#include "RowClipboard.h"

#include "Cp932.h"
#include "FixedText.h"
#include "JsonExport.h"
#include "JsonImport.h"
#include "Messages.h"
#include "SystemDesktop.h"

#include <QMimeData>
#include <QStringList>

namespace tpconf {

const QString RowClipboard::kHostsType = QStringLiteral("application/x-tpconf-hosts");
const QString RowClipboard::kFilesType = QStringLiteral("application/x-tpconf-files");
const QString RowClipboard::kExtsType = QStringLiteral("application/x-tpconf-exts");

namespace {

// A cell of the plain-text table: a tab or a line break inside a text would split the
// row, so each becomes a space.
template <std::size_t N> QString Cell(const char (&field)[N]) {
    QString text = Cp932::decode(FieldText(field));
    for (QChar& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

QString OnOff(std::uint8_t value) {
    return value != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
}

QString Mode(bool binary) {
    return binary ? QStringLiteral("BINARY") : QStringLiteral("ASCII");
}

// One line per row, the header first, each line ended by CR LF as spreadsheets paste it.
QString Table(const QStringList& header, const std::vector<QStringList>& rows) {
    QString text = header.join('\t') + QStringLiteral("\r\n");
    for (const QStringList& row : rows) {
        text += row.join('\t') + QStringLiteral("\r\n");
    }
    return text;
}

std::unique_ptr<QMimeData> MakeData(const QString& type, const std::string& json,
                                    const QString& table) {
    auto data = std::make_unique<QMimeData>();
    data->setData(type, QByteArray(json.data(), static_cast<qsizetype>(json.size())));
    data->setText(table);
    systemdesktop::KeepOutOfClipboardHistory(*data);
    return data;
}

QString Refusal(const QString& reason) {
    return QStringLiteral("クリップボードの内容は貼り付けられません。\n") + reason;
}

QString TooLarge(qsizetype bytes) {
    const qsizetype megabytes = (bytes + 1024 * 1024 - 1) / (1024 * 1024);
    return Refusal(QStringLiteral("データが大きすぎます (%1 MB)。").arg(megabytes));
}

} // namespace

std::unique_ptr<QMimeData> RowClipboard::fromHosts(const std::vector<const HostRecord*>& hosts) {
    std::vector<QStringList> rows;
    rows.reserve(hosts.size());
    for (const HostRecord* h : hosts) {
        rows.push_back({Cell(h->Name), Cell(h->Host), Cell(h->UserID), Cell(h->InitDirectry),
                        Cell(h->LocalDirectry), OnOff(h->AutoOpen), Mode(h->TransMode == 0)});
    }
    const QStringList header = {QStringLiteral("名称"),
                                QStringLiteral("ホスト名"),
                                QStringLiteral("ユーザーＩＤ"),
                                QStringLiteral("初期ディレクトリ"),
                                QStringLiteral("ファイル保存フォルダー"),
                                QStringLiteral("ダウンロード後自動的にこのフォルダを開く"),
                                QStringLiteral("標準の転送モード")};
    return MakeData(kHostsType, JsonExport::hostsToJson(hosts, true), Table(header, rows));
}

std::unique_ptr<QMimeData> RowClipboard::fromFiles(const std::vector<const FileEntry*>& files) {
    std::vector<QStringList> rows;
    rows.reserve(files.size());
    for (const FileEntry* f : files) {
        rows.push_back({Cell(f->FileName), f->FollowLinks != 0 ? QStringLiteral("無視しない")
                                                               : QStringLiteral("無視する")});
    }
    const QStringList header = {QStringLiteral("ファイル名"),
                                QStringLiteral("シンボリックリンクを")};
    return MakeData(kFilesType, JsonExport::filesToJson(files), Table(header, rows));
}

std::unique_ptr<QMimeData> RowClipboard::fromExts(const std::vector<const ExtEntry*>& exts) {
    std::vector<QStringList> rows;
    rows.reserve(exts.size());
    for (const ExtEntry* e : exts) {
        rows.push_back({Cell(e->ExtName), Mode(e->Binary != 0), OnOff(e->ConvOff == 0)});
    }
    const QStringList header = {QStringLiteral("拡張子"), QStringLiteral("モード"),
                                QStringLiteral("文字コード変換")};
    return MakeData(kExtsType, JsonExport::extsToJson(exts), Table(header, rows));
}

RowClipboard::Kind RowClipboard::kind(const QMimeData* data) {
    return data ? kind(data->formats()) : Kind::None;
}

RowClipboard::Kind RowClipboard::kind(const QStringList& formats) {
    for (Kind k : {Kind::Hosts, Kind::Files, Kind::Exts}) {
        if (formats.contains(typeOf(k))) {
            return k;
        }
    }
    return Kind::None;
}

const QString& RowClipboard::typeOf(Kind kind) {
    static const QString none;
    switch (kind) {
    case Kind::Hosts:
        return kHostsType;
    case Kind::Files:
        return kFilesType;
    case Kind::Exts:
        return kExtsType;
    case Kind::None:
        break;
    }
    return none;
}

qsizetype RowClipboard::maxBytes(Kind kind) {
    // The longest form a stored byte takes in the JSON is a six-character escape (\u0001
    // for a control character); a byte that is no CP932 text takes at most five (U+FFFD
    // and two hex digits). Each row adds its keys and numbers, well under 100 characters.
    // So the hosts of the largest host data file (about 23 MB of texts) take at most about
    // 150 MB, and a list of one host's entries under 0.5 MB. The bounds leave room above
    // that, and still refuse a clipboard of hundreds of megabytes before it is parsed,
    // which would take seconds and several times its size in memory.
    constexpr qsizetype kPerByte = 6;
    constexpr qsizetype kPerRow = 100;
    constexpr qsizetype fileRow = kPerByte * sizeof(FileEntry::FileName) + kPerRow;
    constexpr qsizetype extRow = kPerByte * sizeof(ExtEntry::ExtName) + kPerRow;
    constexpr qsizetype hostRow =
        kPerByte * sizeof(HostBlock) + kPerRow + kMaxListItems * (fileRow + extRow);
    constexpr qsizetype kRoom = 16 * 1024; // the braces and a little more
    switch (kind) {
    case Kind::Hosts:
        return kMaxListItems * hostRow + kRoom;
    case Kind::Files:
        return kMaxListItems * fileRow + kRoom;
    case Kind::Exts:
        return kMaxListItems * extRow + kRoom;
    case Kind::None:
        break;
    }
    return 0;
}

bool RowClipboard::toHosts(const QMimeData& data, HostList* out, QString* error) {
    const QByteArray json = data.data(kHostsType);
    if (json.size() > maxBytes(Kind::Hosts)) {
        if (error) {
            *error = TooLarge(json.size());
        }
        return false;
    }
    HostList hosts;
    QString reason;
    if (!JsonImport::fromJson(json, hosts, &reason)) {
        if (error) {
            *error = Refusal(reason);
        }
        return false;
    }
    out->appendAll(std::move(hosts));
    return true;
}

bool RowClipboard::toFiles(const QMimeData& data, std::vector<FileEntry>* out, QString* error) {
    const QByteArray json = data.data(kFilesType);
    if (json.size() > maxBytes(Kind::Files)) {
        if (error) {
            *error = TooLarge(json.size());
        }
        return false;
    }
    FileList files;
    QString reason;
    if (!JsonImport::filesFromJson(json, files, &reason)) {
        if (error) {
            *error = Refusal(reason);
        }
        return false;
    }
    out->reserve(out->size() + static_cast<std::size_t>(files.count()));
    for (int i = 0; i < files.count(); ++i) {
        out->push_back(files[i]);
    }
    return true;
}

bool RowClipboard::toExts(const QMimeData& data, std::vector<ExtEntry>* out, QString* error) {
    const QByteArray json = data.data(kExtsType);
    if (json.size() > maxBytes(Kind::Exts)) {
        if (error) {
            *error = TooLarge(json.size());
        }
        return false;
    }
    ExtList exts;
    QString reason;
    if (!JsonImport::extsFromJson(json, exts, &reason)) {
        if (error) {
            *error = Refusal(reason);
        }
        return false;
    }
    out->reserve(out->size() + static_cast<std::size_t>(exts.count()));
    for (int i = 0; i < exts.count(); ++i) {
        out->push_back(exts[i]);
    }
    return true;
}

bool RowClipboard::fits(Kind kind, int count, int adding, QString* error) {
    if (count + adding <= kMaxListItems) {
        return true;
    }
    if (error) {
        const char* text = kind == Kind::Hosts   ? Messages::kHostsFull
                           : kind == Kind::Files ? Messages::kFilesFull
                                                 : Messages::kExtsFull;
        *error = QString::fromUtf8(text);
    }
    return false;
}

} // namespace tpconf
