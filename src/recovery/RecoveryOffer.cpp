#include "RecoveryOffer.h"

#include "HostDataFile.h"
#include "Platform.h"
#include "RecoveryStore.h"

#include <QDir>
#include <QLockFile>

namespace tpconf {

QString RecoveryOffer::question(const RecoveryHeader& header, int hosts) {
    // A list never saved has no name of its own; it is called what an unnamed document is.
    const QString file = header.fileName.isEmpty() ? QStringLiteral("無題")
                                                   : QDir::toNativeSeparators(header.fileName);
    return QStringLiteral("前回、保存されていない変更が残っています（「%1」、%2 件のホスト）。"
                          "復元しますか？")
        .arg(file)
        .arg(hosts);
}

bool RecoveryOffer::run(QWidget* owner, RecoveryStore& store, const Handlers& handlers) {
    for (const RecoveryStore::Stale& stale : store.stale()) {
        const RecoverySlot& slot = stale.slot;
        // Held only while it is offered.
        const std::unique_ptr<QLockFile> lock = store.take(slot);
        if (!lock) {
            continue;
        }
        HostList hosts;
        QString error;
        if (!HostDataFile::load(slot.hostsPath(), hosts, &error)) {
            // Never deleted unasked: unless what could be salvaged was taken, it stays for
            // `tpd salvage` and the next start.
            if (handlers.openDamaged(slot.hostsPath())) {
                slot.remove();
                return true;
            }
            continue;
        }
        const RecoveryHeader header = slot.readHeader();
        const Platform::Answer answer = Platform::instance().messageBox(
            owner, question(header, hosts.count()), QStringLiteral("Tidepull!"),
            Platform::Buttons::YesNoCancel);
        switch (answer) {
        case Platform::Answer::Yes:
            handlers.restore(std::move(hosts), header);
            slot.remove();
            return true;
        case Platform::Answer::No:
            slot.remove();
            break;
        default:
            break; // kept, its lock let go, for the next start
        }
    }
    return false;
}

} // namespace tpconf
