/*
 * Takes one row at a time off a queue, decodes that version and the nearest older readable one,
 * and emits the result. Rows index the version list, newest first, so a higher row is older. A
 * single-shot timer drives summarizeNext and is started again while rows remain; waitForDone runs
 * the same step in a plain loop. Both work on the queue and the caches in Shared.
 */
#include "VersionSummaries.h"

#include "HostChangeText.h"
#include "HostDataCodec.h"
#include "HostListDiff.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>

namespace tpconf {

namespace {

// One version read and decoded, or why it could not be.
struct Decoded {
    // Stays false until decoding succeeds; `hosts` counts only when it is true, `reason` only when
    // it is not.
    bool readable = false;
    HostList hosts;
    QString reason;
};

} // namespace

struct VersionSummaries::Shared {
    QString stateFolder;
    QString file;
    std::vector<VersionStore::Version> versions;
    std::deque<int> pending;
    // The last two versions decoded: going down the list, each row's older version is the
    // next row's own. Versions that cannot be read are remembered by row.
    std::map<int, std::shared_ptr<Decoded>> recent;
    std::map<int, QString> unreadable;
};

VersionSummaries::VersionSummaries(const QString& stateFolder, const QString& file,
                                   std::vector<VersionStore::Version> versions, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
    shared_->stateFolder = stateFolder;
    shared_->file = file;
    shared_->versions = std::move(versions);
    for (int row = 0; row < static_cast<int>(shared_->versions.size()); ++row) {
        shared_->pending.push_back(row);
    }
    // Each shot is started only after the row before it is done, which lets the event loop handle
    // input and painting in between.
    next_.setSingleShot(true);
    next_.setInterval(0);
    connect(&next_, &QTimer::timeout, this, [this] {
        if (summarizeNext()) {
            next_.start();
        }
    });
}

void VersionSummaries::start() {
    if (!shared_->pending.empty()) {
        next_.start();
    }
}

// The row leaves the queue before it is worked out, so it is told once. The queue is looked at
// again after the signal, so a slot may call prioritize.
bool VersionSummaries::summarizeNext() {
    Shared& shared = *shared_;
    if (shared.pending.empty()) {
        return false;
    }
    const int row = shared.pending.front();
    shared.pending.pop_front();
    const VersionStore store(shared.stateFolder);
    // Gives a shared pointer because the cache may drop an entry still in use: with rows 5 and 9
    // cached and 6 and 7 unreadable, decoding 8 for row 5 drops row 5 itself.
    const auto decode = [&](int at) -> std::shared_ptr<Decoded> {
        if (const auto it = shared.recent.find(at); it != shared.recent.end()) {
            return it->second;
        }
        auto decoded = std::make_shared<Decoded>();
        if (const auto it = shared.unreadable.find(at); it != shared.unreadable.end()) {
            decoded->reason = it->second;
            return decoded;
        }
        QByteArray bytes;
        HostDataError error;
        if (!store.read(shared.file, shared.versions[static_cast<std::size_t>(at)].name, &bytes,
                        &decoded->reason)) {
        } else if (!HostDataCodec::decode(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                          decoded->hosts, &error)) {
            decoded->reason = QString::fromStdString(error.message());
        } else {
            decoded->readable = true;
        }
        if (!decoded->readable) {
            shared.unreadable[at] = decoded->reason;
            return decoded;
        }
        // Drops the entry farthest from the new row: with 5 and 6 cached, decoding 7 drops 5 and
        // keeps 6, the row now being compared.
        while (shared.recent.size() >= 2) {
            shared.recent.erase(std::max_element(
                shared.recent.begin(), shared.recent.end(), [at](const auto& a, const auto& b) {
                    return std::abs(a.first - at) < std::abs(b.first - at);
                }));
        }
        shared.recent[at] = decoded;
        return decoded;
    };
    const int count = static_cast<int>(shared.versions.size());
    const std::shared_ptr<Decoded> version = decode(row);
    if (!version->readable) {
        emit summarized(row, false, -1, version->reason);
        return !shared.pending.empty();
    }
    // Stands when no older version can be read, and for the last row, where the loop does not run.
    QString text = firstVersionText();
    // Unreadable versions are passed over: if row 1 cannot be read, row 0 is compared with row 2.
    for (int older = row + 1; older < count; ++older) {
        const std::shared_ptr<Decoded> before = decode(older);
        if (before->readable) {
            text = HostChangeText::summary(HostListDiff::compare(before->hosts, version->hosts));
            break;
        }
    }
    emit summarized(row, true, version->hosts.count(), text);
    return !shared.pending.empty();
}

VersionSummaries::~VersionSummaries() = default;

// Goes backwards because each row is pushed to the front: 3, 4 asked of 0 1 2 3 4 gives 3 4 0 1 2.
// Rows already told are not in the queue and are skipped.
void VersionSummaries::prioritize(const QList<int>& rows) {
    std::deque<int>& pending = shared_->pending;
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const auto it = std::find(pending.begin(), pending.end(), *row);
        if (it != pending.end()) {
            pending.erase(it);
            pending.push_front(*row);
        }
    }
}

void VersionSummaries::waitForDone() {
    next_.stop();
    while (summarizeNext()) {
    }
}

QString VersionSummaries::firstVersionText() {
    return QStringLiteral("最初の版");
}

} // namespace tpconf
