#pragma once

#include "HostRecord.h"
#include "RecoveryHeader.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace tpconf {

class PrivateFolder;

// One window's recovery files in the state folder: `ID.TPD`, a plain host data file with
// the hosts, and `ID.json`, the header beside it; `ID.lock` is held by the window while it
// runs. Each is written like every save: complete, synced, then put in place in one step,
// readable by the user alone. All of it goes through the state folder opened once, so a
// link planted at one of these names is refused, never followed.
class RecoverySlot {
public:
    RecoverySlot() = default;
    RecoverySlot(std::shared_ptr<const PrivateFolder> folder, QString id);

    const QString& id() const { return id_; }
    bool isNull() const { return id_.isEmpty() || !folder_; }
    QString hostsName() const { return id_ + QStringLiteral(".TPD"); }
    QString headerName() const { return id_ + QStringLiteral(".json"); }
    QString lockName() const { return id_ + QStringLiteral(".lock"); }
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
    // Whether anything has the hosts' name (a planted link too: such a slot is not new).
    bool hasHosts() const;
    // Takes away the hosts, the header and what a write cut short left beside them.
    void remove() const;

private:
    std::shared_ptr<const PrivateFolder> folder_;
    QString id_;
};

} // namespace tpconf
