#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <vector>

// What the file tests need of the system, in one file per system: POSIX modes, links,
// named pipes and device nodes on Linux; devices, pipes and attributes on Windows. Where
// a system has no such thing, the call says why, for the test's skip message.
namespace tpconf::test {

// POSIX permission bits (07777).
bool FileMode(const QString& path, unsigned* mode, std::string* why);
bool SetFileMode(const QString& path, unsigned mode, std::string* why);

// Whether nobody but the file's owner may read or write it: mode 0600 on Linux, an
// access list that grants the owner alone on Windows.
bool IsOwnerOnly(const QString& path, bool* ownerOnly, std::string* why);

bool MakeSymbolicLink(const QString& target, const QString& link, std::string* why);
bool MakeHardLink(const QString& target, const QString& link, std::string* why);
// A named pipe at a path in a folder (Linux's FIFO).
bool MakeNamedPipeFile(const QString& path, std::string* why);
// Writes `bytes` into that pipe once a reader has opened it, waiting at most `waitMs` for
// one, and closes it. False with why when no reader came or the write failed.
bool FeedNamedPipeFile(const QString& path, const QByteArray& bytes, int waitMs, std::string* why);
// Opens the writing end of that pipe without waiting and closes it again, so that a reader
// waiting for a writer goes on (and reads the end). False when no reader was waiting.
bool KnockOnNamedPipeFile(const QString& path);

// The system's own words for a file that is not there, and for a folder read as a file,
// as the programs pass them on.
QString MissingFileReason();
QString FolderAsFileReason();

// Windows' read-only attribute.
bool SetReadOnlyAttribute(const QString& path, std::string* why);

// Things that are no regular file, each with the kind the program names it by; made in
// `folder` where the system makes them in folders, and kept until this object goes.
class SpecialFiles {
public:
    struct File {
        std::string name;
        QString path;
        QString kind; // as the refusal names it: 名前付きパイプ, デバイス, …
    };
    explicit SpecialFiles(const QString& folder);
    ~SpecialFiles();
    SpecialFiles(const SpecialFiles&) = delete;
    SpecialFiles& operator=(const SpecialFiles&) = delete;

    const std::vector<File>& files() const { return files_; }
    // Empty when all could be made; else what went wrong.
    const std::string& problem() const { return problem_; }

private:
    struct Resources;
    std::unique_ptr<Resources> resources_;
    std::vector<File> files_;
    std::string problem_;
};

// For one scope: a folder nobody may create files in, when the rights of the running
// user do not override that.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // False with why when the folder can still be written to.
    bool effective(std::string* why) const;

private:
    QString folder_;
    bool done_ = false;
    std::string why_;
};

// For one scope: a limit on the size of the files this process writes, so that a real
// write fails part way as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool effective(std::string* why) const;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
    std::string why_;
};

// For one scope: a limit on how many files this process may have open at once, so that
// code holding one file per leftover fails as it would at the usual limit of 1,024.
class OpenFilesLimit {
public:
    explicit OpenFilesLimit(long long files);
    ~OpenFilesLimit();
    OpenFilesLimit(const OpenFilesLimit&) = delete;
    OpenFilesLimit& operator=(const OpenFilesLimit&) = delete;
    bool effective(std::string* why) const;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
    std::string why_;
};

} // namespace tpconf::test
