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
    if (!data) {
        return Kind::None;
    }
    if (data->hasFormat(kHostsType)) {
        return Kind::Hosts;
    }
    if (data->hasFormat(kFilesType)) {
        return Kind::Files;
    }
    if (data->hasFormat(kExtsType)) {
        return Kind::Exts;
    }
    return Kind::None;
}

bool RowClipboard::toHosts(const QMimeData& data, HostList* out, QString* error) {
    HostList hosts;
    QString reason;
    if (!JsonImport::fromJson(data.data(kHostsType), hosts, &reason)) {
        if (error) {
            *error = Refusal(reason);
        }
        return false;
    }
    out->appendAll(std::move(hosts));
    return true;
}

bool RowClipboard::toFiles(const QMimeData& data, std::vector<FileEntry>* out, QString* error) {
    FileList files;
    QString reason;
    if (!JsonImport::filesFromJson(data.data(kFilesType), files, &reason)) {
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
    ExtList exts;
    QString reason;
    if (!JsonImport::extsFromJson(data.data(kExtsType), exts, &reason)) {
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
