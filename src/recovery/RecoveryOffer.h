#pragma once

#include "HostRecord.h"
#include "RecoveryHeader.h"

#include <QString>

#include <functional>

class QWidget;

namespace tpconf {

class RecoveryStore;

// At start, offers the hosts that windows gone without saving left behind, one after
// another: はい takes them as unsaved changes of their file, いいえ deletes them, キャンセル
// keeps them for the next start. A window holds one list, so after one is taken the rest
// wait for the next start. A recovery file that cannot be read goes the way a damaged
// host data file goes when it is opened: its message and the offer of what is still whole.
class RecoveryOffer {
public:
    struct Handlers {
        // Takes the hosts into the window; the offered file may go once this returns.
        std::function<void(HostList hosts, const RecoveryHeader& header)> restore;
        // Opens a damaged recovery file as File > Open would; true when hosts salvaged
        // from it were taken.
        std::function<bool(const QString& path)> openDamaged;
    };

    // The question's text for these hosts.
    static QString question(const RecoveryHeader& header, int hosts);

    // Runs the offers; true when hosts were taken.
    static bool run(QWidget* owner, RecoveryStore& store, const Handlers& handlers);
};

} // namespace tpconf
