/*
 * Turns JSON text into host records and refuses the input at the first fault. fromJson() parses
 * the whole document and then walks it: readHost() calls readFile() and readExt() for the nested
 * lists, and these fetch their values through object(), array(), text() and number(). A helper
 * that finds a fault calls fail(), which sets the message and returns false, and that false passes
 * straight up to the caller. The path string handed down alongside each value serves only to say
 * where the fault is.
 */
#include "JsonImport.h"

#include "Cp932.h"
#include "HostDataCodec.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <cstring>
#include <memory>

namespace tpconf {

namespace {

// Top-level members have an empty parent and get no leading dot. "hosts[3]" with "user_id" gives
// "hosts[3].user_id".
QString Child(const QString& parent, const char* key) {
    return parent.isEmpty() ? QString::fromLatin1(key) : parent + '.' + QLatin1String(key);
}

QString Item(const QString& array, int index) {
    return array + '[' + QString::number(index) + ']';
}

} // namespace

bool JsonImport::fromJson(const QByteArray& json, HostList& out, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    JsonImport import(error);
    if (parseError.error != QJsonParseError::NoError) {
        return import.fail(QString(), QStringLiteral("JSON として読めません（%1 バイト目）: %2")
                                          .arg(parseError.offset)
                                          .arg(parseError.errorString()));
    }
    QJsonObject root;
    QJsonArray hostArray;
    // A top level that is an array is passed on as a null value, so that object() refuses it with
    // its usual message. The description goes to object() only; array() gets an empty path, so
    // paths begin at "hosts".
    if (!import.object(document.isObject() ? QJsonValue(document.object()) : QJsonValue(),
                       QStringLiteral("JSON の最上位"), &root) ||
        !import.array(root, QString(), "hosts", &hostArray)) {
        return false;
    }
    HostList hosts;
    for (int i = 0; i < hostArray.size(); ++i) {
        auto host = std::make_unique<HostRecord>();
        if (!import.readHost(hostArray[i], Item("hosts", i), *host)) {
            return false;
        }
        hosts.append(std::move(host));
    }
    // `out` is touched only here, once every host has been read, so a failure at the last host
    // leaves it as it was.
    out.appendAll(std::move(hosts));
    return true;
}

bool JsonImport::readHost(const QJsonValue& value, const QString& path, HostRecord& host) {
    QJsonObject o;
    QJsonArray files;
    QJsonArray exts;
    // object() must come first, since it fills `o`. Each size is one byte less than the field,
    // which leaves a zero at the end: a 16-byte field would take 15 bytes of text.
    if (!object(value, path, &o) || !text(o, path, "name", host.Name, sizeof host.Name - 1) ||
        !text(o, path, "host", host.Host, sizeof host.Host - 1) ||
        !text(o, path, "user_id", host.UserID, sizeof host.UserID - 1) ||
        !text(o, path, "password", host.Password, sizeof host.Password - 1) ||
        !text(o, path, "init_directory", host.InitDirectry, sizeof host.InitDirectry - 1) ||
        !number(o, path, "auto_open", 255, &host.AutoOpen) ||
        !text(o, path, "local_directory", host.LocalDirectry, sizeof host.LocalDirectry - 1) ||
        !number(o, path, "trans_mode", 255, &host.TransMode) || !array(o, path, "files", &files) ||
        !array(o, path, "exts", &exts)) {
        return false;
    }
    for (int i = 0; i < files.size(); ++i) {
        auto entry = std::make_unique<FileEntry>();
        if (!readFile(files[i], Item(Child(path, "files"), i), *entry)) {
            return false;
        }
        host.Files.append(std::move(entry));
    }
    for (int i = 0; i < exts.size(); ++i) {
        auto entry = std::make_unique<ExtEntry>();
        if (!readExt(exts[i], Item(Child(path, "exts"), i), *entry)) {
            return false;
        }
        host.Exts.append(std::move(entry));
    }
    return true;
}

bool JsonImport::readFile(const QJsonValue& value, const QString& path, FileEntry& entry) {
    QJsonObject o;
    return object(value, path, &o) &&
           text(o, path, "file_name", entry.FileName, HostDataCodec::kMaxFileNameBytes) &&
           number(o, path, "follow_links", 1, &entry.FollowLinks);
}

bool JsonImport::readExt(const QJsonValue& value, const QString& path, ExtEntry& entry) {
    QJsonObject o;
    return object(value, path, &o) &&
           text(o, path, "ext_name", entry.ExtName, HostDataCodec::kMaxExtNameBytes) &&
           number(o, path, "binary", 1, &entry.Binary) &&
           number(o, path, "conv_off", 1, &entry.ConvOff);
}

bool JsonImport::object(const QJsonValue& value, const QString& path, QJsonObject* out) {
    if (!value.isObject()) {
        return fail(path, QStringLiteral("はオブジェクト { … } でなければなりません。"));
    }
    *out = value.toObject();
    return true;
}

bool JsonImport::array(const QJsonObject& parent, const QString& parentPath, const char* key,
                       QJsonArray* out) {
    QJsonValue value;
    if (!member(parent, parentPath, key, &value)) {
        return false;
    }
    const QString path = Child(parentPath, key);
    if (!value.isArray()) {
        return fail(path, QStringLiteral("は配列 [ … ] でなければなりません。"));
    }
    *out = value.toArray();
    // Exactly kMaxListItems entries pass; one more is refused. The same limit holds for hosts,
    // files and exts, as all three come through here.
    if (out->size() > kMaxListItems) {
        return fail(
            path, QStringLiteral("が %1 件あります。ホストデータファイルに入るのは %2 件までです。")
                      .arg(out->size())
                      .arg(kMaxListItems));
    }
    return true;
}

bool JsonImport::member(const QJsonObject& parent, const QString& parentPath, const char* key,
                        QJsonValue* out) {
    const auto it = parent.constFind(QLatin1String(key));
    // A member set to null counts as present here and is refused by the caller's type check.
    if (it == parent.constEnd()) {
        QString what = QStringLiteral("がありません。");
        if (std::strcmp(key, "password") == 0) {
            what += QStringLiteral("パスワードは tpd export --reveal-passwords で書き出したときだけ"
                                   "含まれます。");
        }
        return fail(Child(parentPath, key), what);
    }
    *out = it.value();
    return true;
}

bool JsonImport::text(const QJsonObject& parent, const QString& parentPath, const char* key,
                      char* field, std::size_t maxBytes) {
    QJsonValue value;
    if (!member(parent, parentPath, key, &value)) {
        return false;
    }
    const QString path = Child(parentPath, key);
    if (!value.isString()) {
        return fail(path, QStringLiteral("は文字列でなければなりません。"));
    }
    const QString string = value.toString();
    // In a zero-terminated field the text ends at the first zero byte, so whatever followed a NUL
    // would be lost.
    if (string.contains(QChar(0))) {
        return fail(path, QStringLiteral("に NUL 文字があります。NUL 文字は使えません。"));
    }
    QByteArray bytes;
    if (!Cp932::encode(string, &bytes)) {
        return fail(path, QStringLiteral("に Shift-JIS (CP932) で表せない文字があります。"));
    }
    // The limit counts CP932 bytes, not characters: with a limit of 15, seven kanji (14 bytes) fit
    // and eight (16 bytes) do not.
    if (static_cast<std::size_t>(bytes.size()) > maxBytes) {
        return fail(path, QStringLiteral("が長すぎます（CP932 で %1 バイト、%2 バイトまで）。")
                              .arg(bytes.size())
                              .arg(maxBytes));
    }
    // The record is fresh and zeroed, so the zeros after the text are already there.
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

bool JsonImport::number(const QJsonObject& parent, const QString& parentPath, const char* key,
                        int max, std::uint8_t* out) {
    QJsonValue value;
    if (!member(parent, parentPath, key, &value)) {
        return false;
    }
    // With a `max` of 255, 255 passes while 256, -1 and 1.5 are refused, the last because
    // floor(1.5) is 1. The checks must come before the cast, because converting a double that does
    // not fit std::uint8_t is undefined.
    const double d = value.toDouble(-1);
    if (!value.isDouble() || d != std::floor(d) || d < 0 || d > max) {
        return fail(Child(parentPath, key),
                    max == 1 ? QStringLiteral("は 0 か 1 でなければなりません。")
                             : QStringLiteral("は 0〜%1 の整数でなければなりません。").arg(max));
    }
    *out = static_cast<std::uint8_t>(d);
    return true;
}

// The result is false in every case, so that callers can write `return fail(...)`. A null `error_`
// drops the message, but the refusal stands.
bool JsonImport::fail(const QString& path, const QString& what) {
    if (error_) {
        // Messages read as a sentence about the value: "hosts[3].user_id がありません。"
        *error_ = path.isEmpty() ? what : path + ' ' + what;
    }
    return false;
}

} // namespace tpconf
