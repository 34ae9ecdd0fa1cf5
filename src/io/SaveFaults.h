#pragma once

#include <QString>

namespace tpconf {

// A seam for the tests of what a failed save leaves behind. While a fault is armed, the
// named step of every save into a path that contains the armed text fails the way the
// system fails it, with the system's own message; nothing else changes, and nothing at
// all while no fault is armed. It works the same on every system, so the Windows save is
// tested for the same faults as the Linux one.
class SaveFaults {
public:
    enum class Step {
        None,
        Write,   // the disk fills up: a few bytes are taken, then the write fails
        Flush,   // the disk fails to take the data
        Close,   // the close reports a failure that showed only then
        Replace, // the system refuses to put the new file in place
    };

    static void arm(Step step, const QString& pathPart);
    static void disarm();

    // For the file layer: whether `step` of a save into `path` is to fail.
    static bool hits(Step step, const QString& path);
    // The system's message for the failure of `step`, as the save reports it.
    static QString reason(Step step);

    // How many bytes a write takes before the disk is "full": less than any data file.
    static constexpr std::size_t kRoomOnDisk = 5;
};

// Armed for one scope.
class ScopedSaveFault {
public:
    ScopedSaveFault(SaveFaults::Step step, const QString& pathPart) {
        SaveFaults::arm(step, pathPart);
    }
    ~ScopedSaveFault() { SaveFaults::disarm(); }
    ScopedSaveFault(const ScopedSaveFault&) = delete;
    ScopedSaveFault& operator=(const ScopedSaveFault&) = delete;
};

} // namespace tpconf
