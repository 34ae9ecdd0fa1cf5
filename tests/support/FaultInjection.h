#pragma once

#include <string>

// System-call faults for the tests of the file layer. The library that defines these
// functions also defines write(), fdatasync(), fsync() and close(), which stand in front of
// the C library's for the whole test program, Qt included: while a fault is armed, those
// calls on a file whose path contains the armed text fail as a full or failing disk would.
// Nothing else is touched, and nothing at all while no fault is armed.
namespace tpconf::test {

enum class Fault {
    None,
    DiskFull,   // write() takes a few bytes, then fails with ENOSPC
    SyncFails,  // fdatasync() and fsync() fail with EIO
    CloseFails, // close() closes the descriptor, then reports EIO
};

void ArmFault(Fault fault, const std::string& pathPart);
void DisarmFault();

// Armed for one scope.
class ScopedFault {
public:
    ScopedFault(Fault fault, const std::string& pathPart) { ArmFault(fault, pathPart); }
    ~ScopedFault() { DisarmFault(); }
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;
};

} // namespace tpconf::test
