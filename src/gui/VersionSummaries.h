#pragma once

#include "VersionStore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

namespace tpconf {

// The host count of each kept version of a file, and what changed in it against the next
// older version. Each one decodes a whole host data file, so they are worked out one row
// per turn of the event loop: the window that lists them shows at once and stays usable,
// and the rows are taken in the order asked for, so that the rows on screen fill in first.
class VersionSummaries : public QObject {
    Q_OBJECT

public:
    // `versions` newest first, as VersionStore lists them for `file`.
    VersionSummaries(const QString& stateFolder, const QString& file,
                     std::vector<VersionStore::Version> versions, QObject* parent = nullptr);
    ~VersionSummaries() override;

    // Starts working, from the first row on; connect to `summarized` before.
    void start();
    // Takes these rows next, in this order, when they are still to come.
    void prioritize(const QList<int>& rows);
    // Works out every row still to come, now.
    void waitForDone();

    // What a row's "変更" says for a version without an older readable one.
    static QString firstVersionText();

signals:
    // One row is worked out: its host count and its changes against the next older version
    // that can be read. `readable` false when the version itself cannot be read: then
    // `hostCount` is -1 and `text` the reason.
    void summarized(int row, bool readable, int hostCount, const QString& text);

private:
    // Tells the next row; false when none is left.
    bool summarizeNext();

    struct Shared;
    std::shared_ptr<Shared> shared_;
    QTimer next_;
};

} // namespace tpconf
