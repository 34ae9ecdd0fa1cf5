/*
 * Reads a regular file through one handle held by the object, and saves one through static calls
 * that keep no state between them. Both forms of replace() end in the streaming one, which checks
 * the target, makes a temporary file beside it, then writes, flushes, closes and puts it in place.
 * One flag, ok, carries the outcome through these steps: after a failure the later ones are
 * skipped, except the close, and the temporary file is removed. The write, flush, close and
 * replace steps also consult SaveFaults.
 */
#include "RegularFile.h"

#include "SaveFaults.h"
#include "SystemFile.h"

namespace tpconf {

namespace {

using systemfile::Kind;

void SetReason(QString* reason, const QString& text) {
    if (reason) {
        *reason = text;
    }
}

// A write that the save-fault seam may cut short the way a full disk does.
bool WriteChecked(systemfile::Handle handle, const QString& target, const char* data,
                  std::size_t size, std::size_t* written, QString* reason) {
    if (SaveFaults::hits(SaveFaults::Step::Write, target)) {
        // The comparison keeps the unsigned subtraction from wrapping: with 3 bytes already taken
        // 2 more fit, with 5 or more none do.
        const std::size_t room =
            *written < SaveFaults::kRoomOnDisk ? SaveFaults::kRoomOnDisk - *written : 0;
        const std::size_t part = size < room ? size : room;
        if (part > 0 && !systemfile::WriteAll(handle, data, part, reason)) {
            return false;
        }
        *written += part;
        *reason = SaveFaults::reason(SaveFaults::Step::Write);
        return false;
    }
    if (!systemfile::WriteAll(handle, data, size, reason)) {
        return false;
    }
    *written += size;
    return true;
}

// A step of a save that the seam may fail; otherwise the system's own.
bool Step(SaveFaults::Step step, const QString& target, QString* reason,
          const std::function<bool()>& call) {
    // An armed fault returns before the call, so the real flush or replace does not run.
    if (SaveFaults::hits(step, target)) {
        *reason = SaveFaults::reason(step);
        return false;
    }
    return call();
}

} // namespace

QString RegularFile::notRegular(Kind kind) {
    const char* name = "特殊なファイル";
    switch (kind) {
    case Kind::Folder:
        name = "フォルダー";
        break;
    case Kind::Pipe:
        name = "名前付きパイプ";
        break;
    case Kind::Device:
        name = "デバイス";
        break;
    case Kind::Socket:
        name = "ソケット";
        break;
    case Kind::Link:
        name = "シンボリックリンク";
        break;
    default:
        break;
    }
    return QStringLiteral("通常のファイルではありません（%1）").arg(QString::fromUtf8(name));
}

RegularFile::~RegularFile() {
    if (handle_ != systemfile::kNoHandle) {
        systemfile::Close(handle_);
    }
}

bool RegularFile::open(const QString& path) {
    Kind kind = Kind::Missing;
    QString reason;
    systemfile::Handle handle = systemfile::kNoHandle;
    long long size = 0;
    if (!systemfile::OpenForReading(path, &handle, &size, &kind, &reason)) {
        // A regular file that fails to open, say for lack of permission, keeps the system's
        // reason; only another kind is described by notRegular().
        special_ = kind != Kind::Missing && kind != Kind::Regular;
        error_ = special_ ? notRegular(kind) : reason;
        return false;
    }
    handle_ = handle;
    size_ = size;
    return true;
}

long long RegularFile::read(char* into, std::size_t max) {
    std::size_t done = 0;
    // One read may bring less than asked, so only a count of 0 means the end: with max 10, reads
    // of 6 and then 0 return 6.
    while (done < max) {
        const long long n = systemfile::ReadSome(handle_, into + done, max - done, &error_);
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

bool RegularFile::sameFile(const QString& a, const QString& b) {
    return systemfile::SameFile(a, b);
}

bool RegularFile::replace(const QString& path, const char* data, std::size_t size,
                          NewFileMode newFileMode, QString* reason) {
    return replace(
        path, [&](const Writer& write) { write(data, size); }, newFileMode, reason);
}

bool RegularFile::replace(const QString& path, const std::function<void(const Writer&)>& produce,
                          NewFileMode newFileMode, QString* reason) {
    // A symbolic link leads to the file that is replaced, and its kind and permissions are
    // what count; the link stays a link.
    const QString target = systemfile::ReplacedFile(path);
    systemfile::Status old;
    // The steps below write their reason here without a null check; SetReason passes it on only if
    // the caller gave a pointer.
    QString why;
    if (!systemfile::Inspect(target, &old, &why)) {
        SetReason(reason, why);
        return false;
    }
    const bool exists = old.kind != Kind::Missing;
    if (exists && old.kind != Kind::Regular) {
        SetReason(reason, notRegular(old.kind));
        return false;
    }
    if (old.readOnly) {
        // Windows would refuse the replace at the very end; saying so first is clearer.
        SetReason(reason, QStringLiteral("読み取り専用のファイルです"));
        return false;
    }

    // An existing file's permissions win over newFileMode: saving over a 0644 file with OwnerOnly
    // leaves it 0644 on Linux.
    const auto permissions = exists ? systemfile::NewPermissions::Old
                             : newFileMode == NewFileMode::OwnerOnly
                                 ? systemfile::NewPermissions::OwnerOnly
                                 : systemfile::NewPermissions::Usual;
    systemfile::Handle handle = systemfile::kNoHandle;
    QString temp;
    if (!systemfile::CreateBeside(target, permissions, old, &handle, &temp, &why)) {
        SetReason(reason, why);
        return false;
    }
    // Starts true, so a producer that writes nothing saves an empty file.
    bool ok = true;
    std::size_t written = 0;
    produce([&](const char* data, std::size_t size) {
        ok = WriteChecked(handle, target, data, size, &written, &why);
        return ok;
    });
    // Without the sync before the replace, a crash could leave the target's name on data that
    // never reached the disk.
    ok = ok && Step(SaveFaults::Step::Flush, target, &why,
                    [&] { return systemfile::Flush(handle, &why); });
    // The handle is closed whatever happened; only a close that follows a good write can
    // still report a failure of its own.
    QString closeReason;
    const bool closed = systemfile::CloseChecked(handle, &closeReason);
    if (ok && !closed) {
        ok = false;
        why = closeReason;
    }
    // The handle is already closed here, so an armed Close fault only fails the save and leaves no
    // handle open.
    ok = ok && Step(SaveFaults::Step::Close, target, &why, [] { return true; });
    ok = ok && Step(SaveFaults::Step::Replace, target, &why,
                    [&] { return systemfile::Replace(temp, target, exists, &why); });
    if (!ok) {
        systemfile::Remove(temp);
        SetReason(reason, why);
        return false;
    }
    return true;
}

} // namespace tpconf
