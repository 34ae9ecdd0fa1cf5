/*
 * Answers the same calls on Windows. Access lists, links, the read-only attribute, devices and a
 * named pipe are handled with Win32 calls. POSIX modes, pipes in folders and the three scope
 * classes have no counterpart here, so they change nothing and return false with a reason, which a
 * test can show when it skips. The scope classes set that reason in the constructor and hand it
 * out in effective().
 */
#include "SystemFiles.h"

#include <QCoreApplication>
#include <QDir>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace tpconf::test {

namespace {

// Only the separators change, "C:/a" becoming "C:\a"; wchar_t is UTF-16 here, as the W functions
// expect.
std::wstring Wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// The number is the calling thread's last error, so no other system call should come between the
// failure and this.
bool Failed(std::string* why, const char* what) {
    *why = std::string(what) + " failed with error " + std::to_string(::GetLastError());
    return false;
}

} // namespace

bool FileMode(const QString&, unsigned*, std::string* why) {
    *why = "Windows files have no POSIX permission bits";
    return false;
}

bool SetFileMode(const QString&, unsigned, std::string* why) {
    *why = "Windows files have no POSIX permission bits";
    return false;
}

bool IsOwnerOnly(const QString& path, bool* ownerOnly, std::string* why) {
    PACL dacl = nullptr;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    std::wstring name = Wide(path);
    // `owner` and `dacl` point into `descriptor`, which is therefore freed only after the list has
    // been walked.
    if (::GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION, &owner,
                                nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        return Failed(why, "GetNamedSecurityInfoW");
    }
    // Windows always lets itself in (SYSTEM); Wine lists it even where it was not asked.
    PSID ownerRights = nullptr;
    // "OW" and "SY" are the SDDL short names for owner rights and the local system. If a
    // conversion fails, its pointer stays null and the comparison below leaves it out.
    PSID system = nullptr;
    ::ConvertStringSidToSidW(L"OW", &ownerRights);
    ::ConvertStringSidToSidW(L"SY", &system);
    // No list at all grants everyone everything.
    bool onlyOwner = dacl != nullptr;
    // Stops at the first entry that grants access to somebody else. Owner and SYSTEM together
    // pass; a further entry for Everyone does not. A list without entries grants nobody anything
    // and passes.
    for (DWORD i = 0; onlyOwner && i < dacl->AceCount; ++i) {
        ACE_HEADER* header = nullptr;
        if (!::GetAce(dacl, i, reinterpret_cast<void**>(&header))) {
            onlyOwner = false;
            break;
        }
        // An entry that denies access only takes rights away, so it does not count against the
        // file.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            continue;
        }
        // SidStart is the first word of a SID of variable length that lies inside the entry, so
        // its address is the SID's.
        PSID sid = &reinterpret_cast<ACCESS_ALLOWED_ACE*>(header)->SidStart;
        onlyOwner = ::EqualSid(sid, owner) || (ownerRights && ::EqualSid(sid, ownerRights)) ||
                    (system && ::EqualSid(sid, system));
    }
    ::LocalFree(ownerRights);
    ::LocalFree(system);
    ::LocalFree(descriptor);
    *ownerOnly = onlyOwner;
    return true;
}

bool MakeSymbolicLink(const QString& target, const QString& link, std::string* why) {
    // Without the privilege (or developer mode), Windows makes no symbolic links.
    constexpr DWORD kUnprivileged = 0x2;
    // Windows takes the link first and the target second, the reverse of this function. Without
    // the directory flag the result is a link to a file.
    if (!::CreateSymbolicLinkW(Wide(link).c_str(), Wide(target).c_str(), kUnprivileged)) {
        return Failed(why, "CreateSymbolicLinkW (a privilege Windows gives few users)");
    }
    // Wine answers yes and makes nothing.
    const DWORD attributes = ::GetFileAttributesW(Wide(link).c_str());
    // The attributes are those of the link itself, so a real link shows the reparse point even
    // when its target is missing.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        *why = "CreateSymbolicLinkW said yes but made no link (Wine does not make them)";
        return false;
    }
    return true;
}

bool MakeHardLink(const QString& target, const QString& link, std::string* why) {
    // The new name comes first here too; both names have to be on the same volume.
    return ::CreateHardLinkW(Wide(link).c_str(), Wide(target).c_str(), nullptr) ||
           Failed(why, "CreateHardLinkW");
}

bool MakeNamedPipeFile(const QString&, std::string* why) {
    *why = "Windows keeps named pipes under \\\\.\\pipe, never in a folder";
    return false;
}

bool FeedNamedPipeFile(const QString&, const QByteArray&, int, std::string* why) {
    *why = "Windows keeps named pipes under \\\\.\\pipe, never in a folder";
    return false;
}

bool KnockOnNamedPipeFile(const QString&) {
    return false;
}

QString MissingFileReason() {
    return qt_error_string(ERROR_FILE_NOT_FOUND);
}

QString FolderAsFileReason() {
    // A folder cannot even be opened as a file.
    return qt_error_string(ERROR_ACCESS_DENIED);
}

bool SetReadOnlyAttribute(const QString& path, std::string* why) {
    const std::wstring name = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    // The flag is added to the attributes already set, so the others are kept. The failure value
    // has all bits set and must be ruled out before it is combined.
    return (attributes != INVALID_FILE_ATTRIBUTES &&
            ::SetFileAttributesW(name.c_str(), attributes | FILE_ATTRIBUTE_READONLY)) ||
           Failed(why, "SetFileAttributesW");
}

struct SpecialFiles::Resources {
    // CreateNamedPipeW reports failure with this value, not with null.
    HANDLE pipe = INVALID_HANDLE_VALUE;
};

SpecialFiles::SpecialFiles(const QString& folder) : resources_(new Resources) {
    // These names are reserved by Windows and belong to no folder, so nothing has to be created
    // for them.
    files_.push_back({"NUL", QStringLiteral("NUL"), QStringLiteral("デバイス")});
    files_.push_back({"CON", QStringLiteral("CON"), QStringLiteral("デバイス")});
    files_.push_back({"device path", QStringLiteral("\\\\.\\NUL"), QStringLiteral("デバイス")});

    // The process id keeps test programs that run at the same time from sharing a pipe name.
    const QString pipe =
        QStringLiteral("\\\\.\\pipe\\tpconf-test-%1").arg(QCoreApplication::applicationPid());
    // The pipe exists only while a handle to it is open, so the handle is kept until the
    // destructor.
    resources_->pipe =
        ::CreateNamedPipeW(Wide(pipe).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                           PIPE_UNLIMITED_INSTANCES, 512, 512, 0, nullptr);
    if (resources_->pipe == INVALID_HANDLE_VALUE) {
        problem_ = "CreateNamedPipeW failed";
        return;
    }
    files_.push_back({"named pipe", pipe, QStringLiteral("名前付きパイプ")});

    const QString subfolder = QDir(folder).filePath("folder");
    QDir().mkpath(subfolder);
    files_.push_back({"folder", subfolder, QStringLiteral("フォルダー")});
}

SpecialFiles::~SpecialFiles() {
    if (resources_->pipe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(resources_->pipe);
    }
}

// The folder is left as it is, so the destructor has nothing to undo.
ReadOnlyFolder::ReadOnlyFolder(const QString& folder)
    : folder_(folder),
      why_("a Windows folder's read-only attribute does not stop new files in it") {}

ReadOnlyFolder::~ReadOnlyFolder() = default;

bool ReadOnlyFolder::effective(std::string* why) const {
    *why = why_;
    return false;
}

// Empty, but it has to be defined before the destructor below: unique_ptr needs the complete type
// there to delete it. saved_ itself stays null.
struct FileSizeLimit::Saved {};

FileSizeLimit::FileSizeLimit(long long)
    : why_("Windows has no file size limit per process; the save-fault seam fills the disk") {}

FileSizeLimit::~FileSizeLimit() = default;

bool FileSizeLimit::effective(std::string* why) const {
    *why = why_;
    return false;
}

// Empty for the same reason as FileSizeLimit::Saved.
struct OpenFilesLimit::Saved {};

OpenFilesLimit::OpenFilesLimit(long long)
    : why_("Windows limits no process to a number of open handles this low") {}

OpenFilesLimit::~OpenFilesLimit() = default;

// A test that needs the limit has to stop at this false, as the number given to the constructor is
// ignored.
bool OpenFilesLimit::effective(std::string* why) const {
    *why = why_;
    return false;
}

} // namespace tpconf::test
