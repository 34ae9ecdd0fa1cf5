#pragma once

#include "SystemFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace tpconf {

// A folder of the user's own (the state folder: recovery files, kept versions), opened
// once and used only through that opening. Every file in it is created, read, replaced,
// listed and taken away relative to the folder itself, and nothing in it is followed: a
// link, a pipe or anything else than a regular file planted there is never opened, so it
// can lead no write and no read outside the folder. A folder that is itself a link, or
// that is not the user's alone, is not used at all.
//
// Writes go as every save goes: a fresh owner-only file beside the old one, written,
// synced and closed without an error, then put in its place in one step. The save-fault
// seam fails their steps as it fails a save's. Safe to use from several threads at once.
class PrivateFolder {
public:
    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Makes the folder (owner-only) when it is missing, then opens it. False with the
    // reason, in the user's words, when it cannot be used.
    bool open(const QString& path, QString* reason);
    bool isOpen() const { return handle_ != systemfile::kNoHandle; }
    const QString& path() const { return path_; }
    // The path of `name` in the folder, to be shown (never to be opened by path).
    QString filePath(const QString& name) const;

    struct Entry {
        QString name;
        systemfile::Kind kind = systemfile::Kind::Other; // a link is Kind::Link
        long long size = 0;
        QDateTime modified; // UTC
        bool isRegular() const { return kind == systemfile::Kind::Regular; }
    };
    // Everything in the folder, as it is: links are told, not followed.
    std::vector<Entry> entries() const;
    // Whether anything, a link included, has that name.
    bool exists(const QString& name) const { return kindOf(name) != systemfile::Kind::Missing; }
    // What has that name, a link not followed; Missing for nothing (or what cannot be told).
    systemfile::Kind kindOf(const QString& name) const;

    // Reads a regular file of at most `limit` bytes. False with the reason for anything
    // else: a link or a special file ("通常のファイルではありません（…）"), a larger file.
    bool read(const QString& name, long long limit, QByteArray* bytes, QString* reason) const;

    // Replaces `name` with the bytes `produce` hands to the writer it is given, piece by
    // piece, stopping once the writer returns false. A link or a special file at `name` is
    // refused, and stays as it was; so does the old file on any failure.
    using Writer = std::function<bool(const char* data, std::size_t size)>;
    bool replace(const QString& name, const std::function<void(const Writer&)>& produce,
                 QString* reason) const;
    bool replace(const QString& name, const QByteArray& bytes, QString* reason) const;

    // Whether a running process holds the lock file of that name (see QLockFile); probed
    // without writing and let go at once. A link or special file counts as held.
    bool lockHeld(const QString& name) const;

    // Takes the entry away; a link goes itself, never what it leads to.
    void remove(const QString& name) const;

private:
    systemfile::Handle handle_ = systemfile::kNoHandle;
    QString path_;
};

} // namespace tpconf
