#pragma once

#include "HostRecord.h"
#include "RecoveryHeader.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace tpconf {

// One window's recovery files in the state folder: `ID.TPD`, a plain host data file with
// the hosts, and `ID.json`, the header beside it; `ID.lock` is held by the window while it
// runs. Each is written like every save: complete, synced, then put in place in one step,
// readable by the user alone.
class RecoverySlot {
public:
    RecoverySlot() = default;
    RecoverySlot(QString folder, QString id);

    const QString& id() const { return id_; }
    bool isNull() const { return id_.isEmpty(); }
    QString hostsPath() const;
    QString headerPath() const;
    QString lockPath() const;

    // Writes the hosts' image, then the header. `midWrite`, when given, is called once half
    // of the image is written (a test stops the program there).
    bool write(const RecoveryHeader& header, const char* image, std::size_t size, QString* reason,
               const std::function<void()>& midWrite = {}) const;

    // The header; one that is missing or cannot be read gives a list that was never saved,
    // so the hosts are still offered.
    RecoveryHeader readHeader() const;
    bool hasHosts() const;
    // Takes away the hosts, the header and what a write cut short left beside them.
    void remove() const;

private:
    QString folder_;
    QString id_;
};

} // namespace tpconf
