/*
 * Keeps one folder handle, set by open(), and does all work on the files inside through it; path_
 * goes along with each call and builds the paths used as fault targets. Without an open folder the
 * methods touch nothing and give a fixed answer or a reason. replace() carries the most weight: it
 * fills a temporary file and renames it over the old one as the last step, so that each earlier
 * failure leaves the old file alone.
 */
#include "PrivateFolder.h"

#include "RegularFile.h"
#include "SaveFaults.h"

#include <QFileInfo>

namespace tpconf {

namespace {

using systemfile::Kind;

void SetReason(QString* reason, const QString& text) {
    if (reason) {
        *reason = text;
    }
}

// Gives the four refusals this code knows a text of their own; anything else falls through to the
// reason the system gave.
QString Refused(systemfile::FolderRefusal refusal, const QString& systemReason) {
    switch (refusal) {
    case systemfile::FolderRefusal::Link:
        return QStringLiteral("フォルダーがシンボリックリンクです");
    case systemfile::FolderRefusal::NotFolder:
        return QStringLiteral("フォルダーではありません");
    case systemfile::FolderRefusal::OtherOwner:
        return QStringLiteral("ほかのユーザーのフォルダーです");
    case systemfile::FolderRefusal::OpenToOthers:
        return QStringLiteral("ほかのユーザーも使えるフォルダーです");
    default:
        break;
    }
    return systemReason;
}

// A step of a write that the save-fault seam may fail; otherwise the system's own.
bool Step(SaveFaults::Step step, const QString& target, QString* reason,
          const std::function<bool()>& call) {
    // A hit returns before the call runs, so a rename failed this way has not happened. The reason
    // is written without a null check here, so callers must pass one.
    if (SaveFaults::hits(step, target)) {
        *reason = SaveFaults::reason(step);
        return false;
    }
    return call();
}

} // namespace

PrivateFolder::~PrivateFolder() {
    if (isOpen()) {
        systemfile::CloseFolder(handle_);
    }
}

bool PrivateFolder::open(const QString& path, QString* reason) {
    // Opening again first lets go of the old folder, and a failure below then leaves the object
    // closed, not on the former folder.
    if (isOpen()) {
        systemfile::CloseFolder(handle_);
        handle_ = systemfile::kNoHandle;
    }
    // Made absolute once, so a later change of the working directory does not alter the paths
    // built from it.
    path_ = QFileInfo(path).absoluteFilePath();
    systemfile::FolderRefusal refusal = systemfile::FolderRefusal::None;
    QString why;
    if (!systemfile::OpenPrivateFolder(path_, &handle_, &refusal, &why)) {
        handle_ = systemfile::kNoHandle;
        SetReason(reason, Refused(refusal, why));
        return false;
    }
    return true;
}

QString PrivateFolder::filePath(const QString& name) const {
    return path_ + QLatin1Char('/') + name;
}

std::vector<PrivateFolder::Entry> PrivateFolder::entries() const {
    std::vector<Entry> result;
    std::vector<systemfile::FolderEntry> found;
    // A listing that fails gives an empty result, the same as an empty folder.
    if (!isOpen() || !systemfile::ListFolder(handle_, path_, &found, nullptr)) {
        return result;
    }
    result.reserve(found.size());
    for (const systemfile::FolderEntry& item : found) {
        Entry entry;
        entry.name = item.name;
        entry.kind = item.kind;
        entry.size = item.size;
        entry.modified = QDateTime::fromMSecsSinceEpoch(item.modifiedMs, Qt::UTC);
        result.push_back(entry);
    }
    return result;
}

Kind PrivateFolder::kindOf(const QString& name) const {
    systemfile::Status status;
    if (!isOpen() || !systemfile::InspectIn(handle_, path_, name, &status, nullptr)) {
        return Kind::Missing;
    }
    return status.kind;
}

bool PrivateFolder::read(const QString& name, long long limit, QByteArray* bytes,
                         QString* reason) const {
    if (!isOpen()) {
        SetReason(reason, QStringLiteral("フォルダーが開かれていません"));
        return false;
    }
    systemfile::Handle handle = systemfile::kNoHandle;
    long long size = 0;
    Kind kind = Kind::Missing;
    QString why;
    if (!systemfile::OpenIn(handle_, path_, name, &handle, &size, &kind, &why)) {
        // For a link or a special file the kind explains the refusal better than the system's
        // reason, which is kept for a missing file or a regular one that would not open.
        SetReason(reason, kind != Kind::Missing && kind != Kind::Regular
                              ? RegularFile::notRegular(kind)
                              : why);
        return false;
    }
    // The limit is inclusive and is checked before any memory is set aside for the content.
    bool ok = size <= limit;
    if (!ok) {
        why = QStringLiteral("ファイルが大きすぎます");
    } else {
        bytes->resize(static_cast<qsizetype>(size));
        long long done = 0;
        // A read may return fewer bytes than asked, so it goes on until the size seen at opening
        // is reached: for 100 bytes, a read of 60 is followed by one for 40. An end before that
        // counts as a failure, while bytes added to the file since are not read. An empty file
        // skips the loop and succeeds.
        while (ok && done < size) {
            const long long n = systemfile::ReadSome(handle, bytes->data() + done,
                                                     static_cast<std::size_t>(size - done), &why);
            ok = n > 0;
            if (n == 0) {
                why = QStringLiteral("ファイルが途中で終わっています");
            }
            done += n > 0 ? n : 0;
        }
    }
    systemfile::Close(handle);
    if (!ok) {
        // A failure part way hands back no partial content.
        bytes->clear();
        SetReason(reason, why);
    }
    return ok;
}

bool PrivateFolder::replace(const QString& name, const QByteArray& bytes, QString* reason) const {
    return replace(
        name,
        [&](const Writer& write) {
            write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        },
        reason);
}

bool PrivateFolder::replace(const QString& name, const std::function<void(const Writer&)>& produce,
                            QString* reason) const {
    if (!isOpen()) {
        SetReason(reason, QStringLiteral("フォルダーが開かれていません"));
        return false;
    }
    const QString target = filePath(name);
    systemfile::Status old;
    QString why;
    // kindOf() would not do here, because it reports a failed look as Missing; a write has to stop
    // on that failure instead.
    if (!systemfile::InspectIn(handle_, path_, name, &old, &why)) {
        SetReason(reason, why);
        return false;
    }
    if (old.kind != Kind::Missing && old.kind != Kind::Regular) {
        // Not replaced either: whoever planted it learns nothing from what happens to it,
        // and the user is told.
        SetReason(reason, RegularFile::notRegular(old.kind));
        return false;
    }
    systemfile::Handle handle = systemfile::kNoHandle;
    QString temp;
    if (!systemfile::CreateIn(handle_, path_, name, &handle, &temp, &why)) {
        SetReason(reason, why);
        return false;
    }
    bool ok = true;
    std::size_t written = 0;
    produce([&](const char* data, std::size_t size) {
        if (SaveFaults::hits(SaveFaults::Step::Write, target)) {
            // The disk fills up: a few bytes are taken, then the write fails.
            const std::size_t room =
                written < SaveFaults::kRoomOnDisk ? SaveFaults::kRoomOnDisk - written : 0;
            // With room for 10 bytes and 8 already written, a piece of 5 still puts 2 in the file
            // before it fails, so the temporary file is left partly written as on a full disk.
            const std::size_t part = size < room ? size : room;
            if (part > 0 && systemfile::WriteAll(handle, data, part, &why)) {
                written += part;
            }
            why = SaveFaults::reason(SaveFaults::Step::Write);
            ok = false;
            return ok;
        }
        // ok holds the result of the latest piece only, which is why produce has to stop at the
        // first false.
        ok = systemfile::WriteAll(handle, data, size, &why);
        written += ok ? size : 0;
        return ok;
    });
    // Each step from here on runs only if all before it succeeded, and the data is flushed before
    // the rename can make it visible under the real name.
    ok = ok && Step(SaveFaults::Step::Flush, target, &why,
                    [&] { return systemfile::Flush(handle, &why); });
    QString closeReason;
    // Closed whether or not the steps before succeeded, so the handle is released on every path. A
    // close error becomes the reason only when there is no earlier one to hide.
    const bool closed = systemfile::CloseChecked(handle, &closeReason);
    if (ok && !closed) {
        ok = false;
        why = closeReason;
    }
    // The real close is already done, so this step only gives the seam its chance to fail it.
    ok = ok && Step(SaveFaults::Step::Close, target, &why, [] { return true; });
    ok = ok && Step(SaveFaults::Step::Replace, target, &why,
                    [&] { return systemfile::RenameIn(handle_, path_, temp, name, &why); });
    if (!ok) {
        // Takes away the temporary file, whichever step failed.
        systemfile::RemoveIn(handle_, path_, temp);
        SetReason(reason, why);
        return false;
    }
    return true;
}

bool PrivateFolder::lockHeld(const QString& name) const {
    // A folder that is not open cannot be probed, so the lock counts as held, not as free.
    return !isOpen() || systemfile::LockHeldIn(handle_, path_, name);
}

void PrivateFolder::remove(const QString& name) const {
    if (isOpen()) {
        systemfile::RemoveIn(handle_, path_, name);
    }
}

} // namespace tpconf
