#include "VersionSummaries.h"

#include "HostChangeText.h"
#include "HostDataCodec.h"
#include "HostListDiff.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>

namespace tpconf {

namespace {

// One version read and decoded, or why it could not be.
struct Decoded {
    bool readable = false;
    HostList hosts;
    QString reason;
};

} // namespace

struct VersionSummaries::Shared {
    QString stateFolder;
    QString file;
    std::vector<VersionStore::Version> versions;
    QMutex mutex;
    std::deque<int> pending; // guarded by mutex
    std::atomic<bool> stop{false};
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
    worker_.setMaxThreadCount(1);
}

void VersionSummaries::start() {
    if (shared_->pending.empty()) {
        return;
    }
    // The worker holds the shared state, never this object: it only emits through it, and
    // this object waits for the worker before it goes.
    std::shared_ptr<Shared> shared = shared_;
    worker_.start(QRunnable::create([this, shared] {
        const VersionStore store(shared->stateFolder);
        // The last two versions decoded: going down the list, each row's older version
        // is the next row's own. Versions that cannot be read are remembered by row.
        std::map<int, std::shared_ptr<Decoded>> recent;
        std::map<int, QString> unreadable;
        const auto decode = [&](int row) -> std::shared_ptr<Decoded> {
            if (const auto it = recent.find(row); it != recent.end()) {
                return it->second;
            }
            auto decoded = std::make_shared<Decoded>();
            if (const auto it = unreadable.find(row); it != unreadable.end()) {
                decoded->reason = it->second;
                return decoded;
            }
            QByteArray bytes;
            HostDataError error;
            if (!store.read(shared->file, shared->versions[static_cast<std::size_t>(row)].name,
                            &bytes, &decoded->reason)) {
            } else if (!HostDataCodec::decode(bytes.constData(),
                                              static_cast<std::size_t>(bytes.size()),
                                              decoded->hosts, &error)) {
                decoded->reason = QString::fromStdString(error.message());
            } else {
                decoded->readable = true;
            }
            if (!decoded->readable) {
                unreadable[row] = decoded->reason;
                return decoded;
            }
            while (recent.size() >= 2) {
                recent.erase(std::max_element(
                    recent.begin(), recent.end(), [row](const auto& a, const auto& b) {
                        return std::abs(a.first - row) < std::abs(b.first - row);
                    }));
            }
            recent[row] = decoded;
            return decoded;
        };
        const int count = static_cast<int>(shared->versions.size());
        while (!shared->stop) {
            int row = -1;
            {
                QMutexLocker lock(&shared->mutex);
                if (shared->pending.empty()) {
                    return;
                }
                row = shared->pending.front();
                shared->pending.pop_front();
            }
            const std::shared_ptr<Decoded> version = decode(row);
            if (!version->readable) {
                emit summarized(row, false, -1, version->reason);
                continue;
            }
            QString text = firstVersionText();
            for (int older = row + 1; older < count && !shared->stop; ++older) {
                const std::shared_ptr<Decoded> before = decode(older);
                if (before->readable) {
                    text = HostChangeText::summary(
                        HostListDiff::compare(before->hosts, version->hosts));
                    break;
                }
            }
            emit summarized(row, true, version->hosts.count(), text);
        }
    }));
}

VersionSummaries::~VersionSummaries() {
    shared_->stop = true;
    worker_.waitForDone();
}

void VersionSummaries::prioritize(const QList<int>& rows) {
    QMutexLocker lock(&shared_->mutex);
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
    worker_.waitForDone();
}

QString VersionSummaries::firstVersionText() {
    return QStringLiteral("最初の版");
}

} // namespace tpconf
