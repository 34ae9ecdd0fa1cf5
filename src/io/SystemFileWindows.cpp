#include "SystemFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <string>

#include <windows.h>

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
Kind KindOf(HANDLE h, bool* readOnly) {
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
        if (readOnly) {
            *readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        }
        return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::Regular;
    }
    default:
        return Kind::Other;
    }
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

// Only the file's owner may read and write it, whatever the folder grants.
class OwnerOnlySecurity {
public:
    OwnerOnlySecurity() {
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                L"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &descriptor_, nullptr)) {
            attributes_.nLength = sizeof attributes_;
            attributes_.lpSecurityDescriptor = descriptor_;
            attributes_.bInheritHandle = FALSE;
        }
    }
    ~OwnerOnlySecurity() {
        if (descriptor_) {
            ::LocalFree(descriptor_);
        }
    }
    OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
    OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;

    SECURITY_ATTRIBUTES* attributes() { return descriptor_ ? &attributes_ : nullptr; }
    bool ready() const { return descriptor_ != nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

} // namespace

bool Inspect(const QString& path, Status* status, QString* reason) {
    *status = Status{};
    const HANDLE h = OpenExisting(path, 0);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissing(error)) {
            return true;
        }
        SetReason(reason, error);
        return false;
    }
    status->kind = KindOf(h, &status->readOnly);
    ::CloseHandle(h);
    return true;
}

bool OpenForReading(const QString& path, Handle* handle, long long* size, Kind* kind,
                    QString* reason) {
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

bool CreateBeside(const QString& target, NewPermissions permissions, const Status&, Handle* handle,
                  QString* tempPath, QString* reason) {
    // A replacing file needs nothing here: ReplaceFileW gives it the old file's access
    // list and attributes. A usual new file takes its folder's list.
    OwnerOnlySecurity ownerOnly;
    SECURITY_ATTRIBUTES* security = nullptr;
    if (permissions == NewPermissions::OwnerOnly) {
        if (!ownerOnly.ready()) {
            SetReason(reason, ::GetLastError());
            return false;
        }
        security = ownerOnly.attributes();
    }
    const QFileInfo info(target);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        const QString name =
            QStringLiteral("%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = QDir(info.absolutePath()).filePath(name);
        const HANDLE h = ::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, security,
                                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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

bool Replace(const QString& tempPath, const QString& target, bool targetExists, QString* reason) {
    const std::wstring from = WidePath(tempPath);
    const std::wstring to = WidePath(target);
    const BOOL done = targetExists
                          ? ::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                          : ::MoveFileExW(from.c_str(), to.c_str(),
                                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!done) {
        SetReason(reason, ::GetLastError());
        return false;
    }
    return true;
}

void Remove(const QString& path) {
    ::DeleteFileW(WidePath(path).c_str());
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
