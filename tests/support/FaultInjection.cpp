/*
 * Puts its own write, fdatasync, fsync and close in front of the C library's and makes chosen
 * calls fail. Each asks Hits() whether its fault is armed and the descriptor's path contains the
 * armed text; if not, the call just goes to the real function that Next() looked up. The armed
 * state is shared by the whole process, so one fault is armed at a time.
 */
#include "FaultInjection.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace tpconf::test {

namespace {

std::atomic<Fault> armed{Fault::None};
std::mutex pathMutex;
std::string armedPath;

// How much a write takes before the disk is "full": less than any host data file.
constexpr std::size_t kRoomOnDisk = 5;

template <typename F> F Next(const char* name) {
    // RTLD_NEXT skips the definition in this object, which would otherwise call itself.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool Hits(Fault fault, int fd) {
    if (armed.load() != fault) {
        return false;
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for it.
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) {
        return false;
    }
    target[n] = '\0';
    const std::lock_guard<std::mutex> lock(pathMutex);
    // An empty text would be found in every path, so it matches none instead.
    return !armedPath.empty() && std::strstr(target, armedPath.c_str()) != nullptr;
}

int Fail(int error) {
    errno = error;
    return -1;
}

} // namespace

void ArmFault(Fault fault, const std::string& pathPart) {
    {
        const std::lock_guard<std::mutex> lock(pathMutex);
        armedPath = pathPart;
    }
    // Set after the path, so a call that sees the new fault does not compare with the old path.
    armed.store(fault);
}

void DisarmFault() {
    armed.store(Fault::None);
}

} // namespace tpconf::test

using tpconf::test::Fault;
using tpconf::test::Hits;

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto next = tpconf::test::Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (Hits(Fault::DiskFull, fd)) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at >= 0 && static_cast<std::size_t>(at) < tpconf::test::kRoomOnDisk) {
            // A short write first, as a disk that fills up part way gives.
            const std::size_t room = tpconf::test::kRoomOnDisk - static_cast<std::size_t>(at);
            // With 5 bytes of room, a 100-byte write at offset 0 stores 5; the next, at offset 5,
            // gets ENOSPC.
            return next(fd, data, size < room ? size : room);
        }
        return tpconf::test::Fail(ENOSPC);
    }
    return next(fd, data, size);
}

int fdatasync(int fd) {
    static const auto next = tpconf::test::Next<int (*)(int)>("fdatasync");
    return Hits(Fault::SyncFails, fd) ? tpconf::test::Fail(EIO) : next(fd);
}

int fsync(int fd) {
    static const auto next = tpconf::test::Next<int (*)(int)>("fsync");
    return Hits(Fault::SyncFails, fd) ? tpconf::test::Fail(EIO) : next(fd);
}

int close(int fd) {
    static const auto next = tpconf::test::Next<int (*)(int)>("close");
    // Asked before the real close, after which the descriptor no longer leads to a path.
    const bool fail = Hits(Fault::CloseFails, fd);
    const int result = next(fd);
    return fail ? tpconf::test::Fail(EIO) : result;
}

} // extern "C"
