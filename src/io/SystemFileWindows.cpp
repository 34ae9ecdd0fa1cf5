#include "SystemFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <string>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace tpconf::systemfile {

namespace {

QString SystemReason(DWORD error) {
    return qt_error_string(static_cast<int>(error));
}

void SetReason(QString* reason, DWORD error) {
    if (reason) {
        *reason = SystemReason(error);
    }
}

HANDLE Win(Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// The path as the wide API takes it: full, with backslashes, and past MAX_PATH in the
// long form, so that deep folders and Japanese names work alike.
std::wstring WidePath(const QString& path) {
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    DWORD size = ::GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return native;
    }
    std::wstring full(size, L'\0');
    size = ::GetFullPathNameW(native.c_str(), size, full.data(), nullptr);
    full.resize(size);
    if (full.size() < MAX_PATH - 12 || full.rfind(L"\\\\?\\", 0) == 0 ||
        full.rfind(L"\\\\.\\", 0) == 0) {
        return full;
    }
    if (full.rfind(L"\\\\", 0) == 0) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}

// What an open handle leads to. Devices (CON, NUL, COM1) and pipes are no disk files.
Kind KindOf(HANDLE h, Status* status) {
    switch (::GetFileType(h)) {
    case FILE_TYPE_CHAR:
        return Kind::Device;
    case FILE_TYPE_PIPE:
        return Kind::Pipe;
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(h, &info)) {
            return Kind::Other;
        }
        if (status) {
            status->readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
            status->attributes = info.dwFileAttributes;
        }
        return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::Regular;
    }
    default:
        return Kind::Other;
    }
}

// What Windows itself names a device or a pipe: a path it resolves into the device
// namespace, as it does CON, NUL, COM1 (in any folder) and \\.\ names.
Kind NamespaceKind(const std::wstring& full) {
    if (full.rfind(L"\\\\.\\pipe\\", 0) == 0) {
        return Kind::Pipe;
    }
    if (full.rfind(L"\\\\.\\", 0) == 0) {
        return Kind::Device;
    }
    return Kind::Missing;
}

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Opened for `access` (0: only to look at it), sharing everything, folders included.
HANDLE OpenExisting(const QString& path, DWORD access) {
    return ::CreateFileW(WidePath(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The security identifier of the user this program runs as, in SDDL's string form.
std::wstring CurrentUserSid() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return std::wstring();
    }
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::wstring sid;
    std::string buffer(size, '\0');
    LPWSTR text = nullptr;
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        sid = text;
        ::LocalFree(text);
    }
    ::CloseHandle(token);
    return sid;
}

// The security a new file is created with. By default none of its own: it takes its
// folder's access list, as any new file there. For a host data file, an access list of
// its own that lets only the user who saves it in, whatever the folder grants. For a file
// that replaces another with an access list of its own, that list.
class NewFileSecurity {
public:
    NewFileSecurity() = default;
    ~NewFileSecurity() {
        if (descriptor_) {
            ::LocalFree(descriptor_);
        }
    }
    NewFileSecurity(const NewFileSecurity&) = delete;
    NewFileSecurity& operator=(const NewFileSecurity&) = delete;

    bool ownerOnly() {
        const std::wstring sid = CurrentUserSid();
        const std::wstring sddl = L"D:P(A;;FA;;;" + sid + L")";
        return !sid.empty() && ::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                                   sddl.c_str(), SDDL_REVISION_1, &descriptor_, nullptr);
    }

    // For a folder: the same owner-only list, passed on to the files and folders in it.
    bool ownerOnlyFolder() {
        const std::wstring sid = CurrentUserSid();
        const std::wstring sddl = L"D:P(A;OICI;FA;;;" + sid + L")";
        return !sid.empty() && ::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                                   sddl.c_str(), SDDL_REVISION_1, &descriptor_, nullptr);
    }

    bool sameAs(const std::wstring& file) {
        PACL dacl = nullptr;
        PSECURITY_DESCRIPTOR old = nullptr;
        if (::GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, &dacl, nullptr, &old) != ERROR_SUCCESS) {
            return false;
        }
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        ::GetSecurityDescriptorControl(old, &control, &revision);
        bool ok = true;
        // A list inherited from the folder comes to the new file by itself.
        if (control & SE_DACL_PROTECTED) {
            LPWSTR sddl = nullptr;
            ok = ::ConvertSecurityDescriptorToStringSecurityDescriptorW(
                     old, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &sddl, nullptr) &&
                 ::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1,
                                                                        &descriptor_, nullptr);
            ::LocalFree(sddl);
        }
        ::LocalFree(old);
        return ok;
    }

    SECURITY_ATTRIBUTES* attributes() {
        if (!descriptor_) {
            return nullptr;
        }
        attributes_.nLength = sizeof attributes_;
        attributes_.lpSecurityDescriptor = descriptor_;
        attributes_.bInheritHandle = FALSE;
        return &attributes_;
    }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

} // namespace

bool Inspect(const QString& path, Status* status, QString* reason) {
    *status = Status{};
    status->kind = NamespaceKind(WidePath(path));
    if (status->kind != Kind::Missing) {
        return true;
    }
    const HANDLE h = OpenExisting(path, 0);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissing(error)) {
            return true;
        }
        SetReason(reason, error);
        return false;
    }
    status->kind = KindOf(h, status);
    ::CloseHandle(h);
    return true;
}

bool OpenForReading(const QString& path, Handle* handle, long long* size, Kind* kind,
                    QString* reason) {
    // A device or a pipe is never opened: reading one could wait for good.
    *kind = NamespaceKind(WidePath(path));
    if (*kind != Kind::Missing) {
        return false;
    }
    const HANDLE h = OpenExisting(path, GENERIC_READ);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        Status status;
        *kind = Inspect(path, &status, nullptr) ? status.kind : Kind::Missing;
        SetReason(reason, error);
        return false;
    }
    *kind = KindOf(h, nullptr);
    LARGE_INTEGER bytes{};
    if (*kind != Kind::Regular || !::GetFileSizeEx(h, &bytes)) {
        if (*kind == Kind::Regular) {
            SetReason(reason, ::GetLastError());
        }
        ::CloseHandle(h);
        return false;
    }
    *handle = reinterpret_cast<Handle>(h);
    *size = bytes.QuadPart;
    return true;
}

bool OpenStream(const QString& path, Handle* handle, QString* reason) {
    const HANDLE h = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    *handle = reinterpret_cast<Handle>(h);
    return true;
}

Handle StandardInput() {
    // The handle itself knows no text mode: its bytes come as they are.
    return reinterpret_cast<Handle>(::GetStdHandle(STD_INPUT_HANDLE));
}

long long ReadSome(Handle handle, char* into, std::size_t max, QString* reason) {
    const DWORD ask = max > (1u << 30) ? (1u << 30) : static_cast<DWORD>(max);
    DWORD got = 0;
    if (!::ReadFile(Win(handle), into, ask, &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_BROKEN_PIPE) {
            return 0; // the writing end of a pipe was closed: the end of the input
        }
        SetReason(reason, error);
        return -1;
    }
    return static_cast<long long>(got);
}

void Close(Handle handle) {
    ::CloseHandle(Win(handle));
}

QString ReplacedFile(const QString& path) {
    // Windows knows the final file of a link of any kind once it is open.
    const HANDLE h = OpenExisting(path, 0);
    if (h == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD size = ::GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (size >= final.size()) {
        final.resize(size + 1);
        size = ::GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    ::CloseHandle(h);
    if (size == 0 || size >= final.size()) {
        return path;
    }
    final.resize(size);
    // The long form's prefix is put back when the path is used.
    if (final.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        final = L"\\\\" + final.substr(8);
    } else if (final.rfind(L"\\\\?\\", 0) == 0) {
        final = final.substr(4);
    }
    return QDir::fromNativeSeparators(QString::fromStdWString(final));
}

bool CreateBeside(const QString& target, NewPermissions permissions, const Status& old,
                  Handle* handle, QString* tempPath, QString* reason) {
    NewFileSecurity security;
    const bool ready = permissions == NewPermissions::OwnerOnly ? security.ownerOnly()
                       : permissions == NewPermissions::Old     ? security.sameAs(WidePath(target))
                                                                : true;
    if (!ready) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    // The attributes a user may have given the old file (hidden, not indexed) stay.
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (permissions == NewPermissions::Old) {
        const DWORD kept =
            old.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        attributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
    }
    const QFileInfo info(target);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        const QString name =
            QStringLiteral("%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = QDir(info.absolutePath()).filePath(name);
        const HANDLE h = ::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0,
                                       security.attributes(), CREATE_NEW, attributes, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
            continue;
        }
        *handle = reinterpret_cast<Handle>(h);
        *tempPath = path;
        return true;
    }
    SetReason(reason, error);
    return false;
}

bool WriteAll(Handle handle, const char* data, std::size_t size, QString* reason) {
    while (size > 0) {
        const DWORD ask = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD wrote = 0;
        if (!::WriteFile(Win(handle), data, ask, &wrote, nullptr)) {
            SetReason(reason, ::GetLastError());
            return false;
        }
        data += wrote;
        size -= wrote;
    }
    return true;
}

bool Flush(Handle handle, QString* reason) {
    if (!::FlushFileBuffers(Win(handle))) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_INVALID_FUNCTION) {
            return true; // a file system that offers no flush at all
        }
        SetReason(reason, error);
        return false;
    }
    return true;
}

bool CloseChecked(Handle handle, QString* reason) {
    if (!::CloseHandle(Win(handle))) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    return true;
}

bool Replace(const QString& tempPath, const QString& target, bool, QString* reason) {
    // The new file already carries the old one's access list and attributes, so a move
    // in one step does it. (ReplaceFileW would merge them itself, but under Wine it fails
    // on long paths.)
    if (!::MoveFileExW(WidePath(tempPath).c_str(), WidePath(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    return true;
}

void Remove(const QString& path) {
    ::DeleteFileW(WidePath(path).c_str());
}

bool CreatePrivateFolder(const QString& path, QString* reason) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        SetReason(reason, ERROR_ACCESS_DENIED);
        return false;
    }
    NewFileSecurity security;
    if (!security.ownerOnlyFolder()) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    const std::wstring wide = WidePath(info.absoluteFilePath());
    if (!::CreateDirectoryW(wide.c_str(), security.attributes())) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            SetReason(reason, error);
            return false;
        }
        // Already there: it must be a folder (a file of that name would take the recovery
        // files' place); the files put in it are owner-only on their own.
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            SetReason(reason, ERROR_DIRECTORY);
            return false;
        }
    }
    return true;
}

namespace {

// A security identifier of the process's token: the user, or the owner it gives what it
// creates (the Administrators group for an elevated administrator).
bool TokenSidIs(TOKEN_INFORMATION_CLASS which, PSID sid) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    DWORD size = 0;
    ::GetTokenInformation(token, which, nullptr, 0, &size);
    std::string buffer(size, '\0');
    bool same = false;
    if (size > 0 && ::GetTokenInformation(token, which, buffer.data(), size, &size)) {
        const PSID own = which == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                            : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
        same = ::EqualSid(own, sid) != 0;
    }
    ::CloseHandle(token);
    return same;
}

std::wstring InFolder(const QString& folderPath, const QString& name) {
    return WidePath(folderPath + QLatin1Char('/') + name);
}

// Opened for `access` without following a reparse point, folders included.
HANDLE OpenEntry(const std::wstring& path, DWORD access) {
    return ::CreateFileW(
        path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// What an entry opened without following is: a reparse point (a symbolic link, a
// junction) is a link, whatever it leads to.
Kind EntryKind(HANDLE h) {
    if (::GetFileType(h) == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileInformationByHandle(h, &info) &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            return Kind::Link;
        }
    }
    return KindOf(h, nullptr);
}

long long MsSince1970(const FILETIME& time) {
    ULARGE_INTEGER value{};
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    // FILETIME counts 100 ns from 1601.
    return static_cast<long long>((value.QuadPart - 116444736000000000ULL) / 10000ULL);
}

} // namespace

bool OpenPrivateFolder(const QString& path, Handle* folder, FolderRefusal* refusal,
                       QString* reason) {
    *refusal = FolderRefusal::System;
    if (!CreatePrivateFolder(path, reason)) {
        return false;
    }
    // Held without FILE_SHARE_DELETE: while it is open, the folder can be neither renamed
    // nor deleted, so no link can take its place.
    const HANDLE h = ::CreateFileW(
        WidePath(QFileInfo(path).absoluteFilePath()).c_str(), FILE_LIST_DIRECTORY | READ_CONTROL,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::GetFileInformationByHandle(h, &info)) {
        SetReason(reason, ::GetLastError());
    } else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        *refusal = FolderRefusal::Link;
    } else if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *refusal = FolderRefusal::NotFolder;
    } else if (const DWORD error =
                   ::GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                     nullptr, nullptr, &descriptor);
               error != ERROR_SUCCESS) {
        SetReason(reason, error);
    } else if (!TokenSidIs(TokenUser, owner) && !TokenSidIs(TokenOwner, owner)) {
        *refusal = FolderRefusal::OtherOwner;
    } else {
        *refusal = FolderRefusal::None;
    }
    if (descriptor) {
        ::LocalFree(descriptor);
    }
    if (*refusal != FolderRefusal::None) {
        ::CloseHandle(h);
        return false;
    }
    *folder = reinterpret_cast<Handle>(h);
    return true;
}

void CloseFolder(Handle folder) {
    ::CloseHandle(Win(folder));
}

bool ListFolder(Handle, const QString& folderPath, std::vector<FolderEntry>* entries,
                QString* reason) {
    WIN32_FIND_DATAW data{};
    const HANDLE find =
        ::FindFirstFileExW(InFolder(folderPath, QStringLiteral("*")).c_str(), FindExInfoBasic,
                           &data, FindExSearchNameMatch, nullptr, 0);
    entries->clear();
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return true;
        }
        SetReason(reason, error);
        return false;
    }
    do {
        const QString name = QString::fromWCharArray(data.cFileName);
        if (name == QLatin1String(".") || name == QLatin1String("..")) {
            continue;
        }
        FolderEntry entry;
        entry.name = name;
        entry.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Kind::Link
                     : (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)   ? Kind::Folder
                                                                            : Kind::Regular;
        entry.size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        entry.modifiedMs = MsSince1970(data.ftLastWriteTime);
        entries->push_back(entry);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return true;
}

bool InspectIn(Handle, const QString& folderPath, const QString& name, Status* status,
               QString* reason) {
    *status = Status{};
    const std::wstring path = InFolder(folderPath, name);
    status->kind = NamespaceKind(path);
    if (status->kind != Kind::Missing) {
        return true;
    }
    const HANDLE h = OpenEntry(path, 0);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissing(error)) {
            return true;
        }
        SetReason(reason, error);
        return false;
    }
    status->kind = EntryKind(h);
    ::CloseHandle(h);
    return true;
}

bool OpenIn(Handle, const QString& folderPath, const QString& name, Handle* handle, long long* size,
            Kind* kind, QString* reason) {
    const std::wstring path = InFolder(folderPath, name);
    *kind = NamespaceKind(path);
    if (*kind != Kind::Missing) {
        return false;
    }
    const HANDLE h = OpenEntry(path, GENERIC_READ);
    if (h == INVALID_HANDLE_VALUE) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    *kind = EntryKind(h);
    LARGE_INTEGER bytes{};
    if (*kind != Kind::Regular || !::GetFileSizeEx(h, &bytes)) {
        if (*kind == Kind::Regular) {
            SetReason(reason, ::GetLastError());
        }
        ::CloseHandle(h);
        return false;
    }
    *handle = reinterpret_cast<Handle>(h);
    *size = bytes.QuadPart;
    return true;
}

bool CreateIn(Handle, const QString& folderPath, const QString& name, Handle* handle,
              QString* tempName, QString* reason) {
    NewFileSecurity security;
    if (!security.ownerOnly()) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        const QString temp =
            QStringLiteral("%1.%2.tmp")
                .arg(name)
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // CREATE_NEW fails on any entry of that name, a link included.
        const HANDLE h =
            ::CreateFileW(InFolder(folderPath, temp).c_str(), GENERIC_WRITE, 0,
                          security.attributes(), CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
            continue;
        }
        *handle = reinterpret_cast<Handle>(h);
        *tempName = temp;
        return true;
    }
    SetReason(reason, error);
    return false;
}

bool RenameIn(Handle, const QString& folderPath, const QString& from, const QString& to,
              QString* reason) {
    // A move replaces the entry of that name itself, a link included, never its target.
    if (!::MoveFileExW(InFolder(folderPath, from).c_str(), InFolder(folderPath, to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    return true;
}

bool LockHeldIn(Handle, const QString& folderPath, const QString& name) {
    // A running holder shares only reading: asking to write is refused while it runs.
    const HANDLE h = ::CreateFileW(InFolder(folderPath, name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return !IsMissing(::GetLastError());
    }
    const bool held = EntryKind(h) != Kind::Regular;
    ::CloseHandle(h);
    return held;
}

void RemoveIn(Handle, const QString& folderPath, const QString& name) {
    ::DeleteFileW(InFolder(folderPath, name).c_str());
}

namespace {

// The volume and the file's index on it, which identify a file whatever its names.
bool FileIdentity(const QString& path, BY_HANDLE_FILE_INFORMATION* info) {
    const HANDLE h = OpenExisting(path, 0);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool known = ::GetFileInformationByHandle(h, info) != 0;
    ::CloseHandle(h);
    return known;
}

} // namespace

bool SameFile(const QString& a, const QString& b) {
    BY_HANDLE_FILE_INFORMATION ia{};
    BY_HANDLE_FILE_INFORMATION ib{};
    return FileIdentity(a, &ia) && FileIdentity(b, &ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

QString DiskFullReason() {
    return SystemReason(ERROR_DISK_FULL);
}

QString IoErrorReason() {
    return SystemReason(ERROR_IO_DEVICE);
}

QString AccessDeniedReason() {
    return SystemReason(ERROR_ACCESS_DENIED);
}

} // namespace tpconf::systemfile
