#pragma once

#include "VersionStore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <vector>

namespace tpconf {

// The host count of each kept version of a file, and what changed in it against the next
// older version, worked out on a worker thread: each one decodes a whole host data file,
// and a long history must not hold up the window that lists it. The rows are taken in the
// order asked for, so that the rows on screen fill in first.
class VersionSummaries : public QObject {
    Q_OBJECT

public:
    // `versions` newest first, as VersionStore lists them for `file`.
    VersionSummaries(const QString& stateFolder, const QString& file,
                     std::vector<VersionStore::Version> versions, QObject* parent = nullptr);
    // Stops after the row being worked on and waits for it.
    ~VersionSummaries() override;

    // Starts the worker, from the first row on; connect to `summarized` before.
    void start();
    // Takes these rows next, in this order, when they are still to come.
    void prioritize(const QList<int>& rows);
    // Waits until every row is told.
    void waitForDone();

    // What a row's "変更" says for a version without an older readable one.
    static QString firstVersionText();

signals:
    // One row is worked out: its host count and its changes against the next older version
    // that can be read. `readable` false when the version itself cannot be read: then
    // `hostCount` is -1 and `text` the reason.
    void summarized(int row, bool readable, int hostCount, const QString& text);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    QThreadPool worker_;
};

} // namespace tpconf
