#include "RecoveryOffer.h"

#include "HostDataFile.h"
#include "Platform.h"
#include "RecoveryListDialog.h"
#include "RecoveryStore.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <memory>
#include <utility>

namespace tpconf {

namespace {

// A damaged recovery file is never deleted unasked: unless what could be salvaged was
// taken, it stays for `tpd salvage` and the next start.
bool salvage(const RecoveryOffer::Candidate& damaged, const RecoveryOffer::Handlers& handlers) {
    if (handlers.openDamaged(damaged.hostsPath)) {
        damaged.remove();
        return true;
    }
    return false;
}

// Takes the hosts of one the user chose, or what can be salvaged of them: true when taken.
bool restore(const RecoveryOffer::Candidate& chosen, const RecoveryOffer::Handlers& handlers) {
    HostList hosts;
    QString error;
    if (!HostDataFile::load(chosen.hostsPath, hosts, &error)) {
        return salvage(chosen, handlers);
    }
    handlers.restore(std::move(hosts), chosen.header);
    chosen.remove();
    return true;
}

} // namespace

QString RecoveryOffer::displayName(const QString& fileName) {
    // A list never saved has no name of its own; it is called what an unnamed document is.
    return fileName.isEmpty() ? QStringLiteral("無題") : QDir::toNativeSeparators(fileName);
}

QString RecoveryOffer::displayTime(const QDateTime& changed) {
    return changed.isValid() ? changed.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"))
                             : QStringLiteral("日時不明");
}

QString RecoveryOffer::question(const QString& fileName, int hosts, const QDateTime& changed) {
    return QStringLiteral("前回、保存されていない変更が残っています（「%1」、%2 件のホスト、%3）。"
                          "復元しますか？")
        .arg(displayName(fileName))
        .arg(hosts)
        .arg(displayTime(changed));
}

bool RecoveryOffer::isOf(const QString& fileName, const QString& namedFile) {
    if (fileName.isEmpty() || namedFile.isEmpty()) {
        return false;
    }
    // The same file under another name (a link, another spelling of its folder) counts
    // too. Otherwise the cleaned absolute paths decide, in the case the system's names
    // have: a file gone, or named through a folder that is not there.
    return RegularFile::sameFile(fileName, namedFile) || QDir(fileName) == QDir(namedFile);
}

std::vector<RecoveryOffer::Candidate> RecoveryOffer::waiting(RecoveryStore& store,
                                                             const QString& namedFile) {
    std::vector<Candidate> result;
    for (RecoveryStore::Stale& stale : store.stale()) {
        RecoveryHeader header = std::move(stale.header);
        if (!namedFile.isEmpty() && !isOf(header.fileName, namedFile)) {
            continue; // for a start without a file
        }
        Candidate candidate;
        candidate.hostsPath = stale.slot.hostsPath();
        candidate.changed = header.changed != 0
                                ? QDateTime::fromMSecsSinceEpoch(header.changed).toLocalTime()
                                : stale.changed.toLocalTime();
        candidate.hosts = header.hosts;
        if (candidate.hosts <= 0) {
            // No header to tell: the hosts themselves do.
            HostList hosts;
            QString error;
            if (HostDataFile::load(candidate.hostsPath, hosts, &error)) {
                candidate.hosts = hosts.count();
            }
        }
        candidate.header = std::move(header);
        // Nothing is locked while the list is shown, however long it is; the one picked or
        // deleted is locked then, and stays so for this window until the candidate goes.
        const auto lock = std::make_shared<std::unique_ptr<QLockFile>>();
        const RecoverySlot slot = stale.slot;
        RecoveryStore* const from = &store;
        candidate.take = [lock, slot, from] {
            if (!*lock) {
                *lock = from->take(slot);
            }
            return *lock != nullptr;
        };
        candidate.remove = [lock, slot, from] {
            if (!*lock) {
                *lock = from->take(slot);
            }
            if (*lock) {
                slot.remove();
            }
        };
        result.push_back(std::move(candidate));
    }
    return result;
}

bool RecoveryOffer::run(QWidget* owner, std::vector<Candidate> waiting, const Handlers& handlers) {
    if (waiting.empty()) {
        return false;
    }
    if (waiting.size() == 1) {
        const Candidate& one = waiting.front();
        if (!one.take()) {
            return false;
        }
        HostList hosts;
        QString error;
        if (!HostDataFile::load(one.hostsPath, hosts, &error)) {
            return salvage(one, handlers);
        }
        const Platform::Answer answer = Platform::instance().messageBox(
            owner, question(one.header.fileName, hosts.count(), one.changed),
            QStringLiteral("Tidepull!"), Platform::Buttons::YesNoCancel);
        switch (answer) {
        case Platform::Answer::Yes:
            handlers.restore(std::move(hosts), one.header);
            one.remove();
            return true;
        case Platform::Answer::No:
            one.remove();
            return false;
        default:
            return false; // kept, its lock let go, for the next start
        }
    }
    const auto pick =
        handlers.pick ? handlers.pick : [](QWidget* parent, const std::vector<Candidate>& list) {
            RecoveryListDialog dialog(list, parent);
            return dialog.choose();
        };
    while (!waiting.empty()) {
        Choice choice = pick(owner, waiting);
        if (choice.action == Choice::Action::Discard) {
            std::sort(choice.ticked.begin(), choice.ticked.end());
            choice.ticked.erase(std::unique(choice.ticked.begin(), choice.ticked.end()),
                                choice.ticked.end());
            for (auto it = choice.ticked.rbegin(); it != choice.ticked.rend(); ++it) {
                if (*it >= 0 && *it < static_cast<int>(waiting.size())) {
                    waiting[*it].remove();
                    waiting.erase(waiting.begin() + *it);
                }
            }
            continue; // the rest are shown again, to pick one from
        }
        if (choice.action != Choice::Action::Restore || choice.picked < 0 ||
            choice.picked >= static_cast<int>(waiting.size())) {
            return false; // all kept for the next start
        }
        const Candidate chosen = std::move(waiting[choice.picked]);
        waiting.erase(waiting.begin() + choice.picked);
        if (chosen.take() && restore(chosen, handlers)) {
            return true;
        }
        // Taken by another window, or damaged and not salvaged: the others are still there.
    }
    return false;
}

} // namespace tpconf
