#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace tpconf {

class VersionStore;

// Keeps a version of each host data file the window saves, so that a saved mistake is not
// final. Keeping the state just written goes to one worker thread: the save returns at
// once, and the worker reads the file back and copies it into the history. What a save is
// about to write over is kept before it goes, unless the history has those bytes already;
// that one waits, since the old bytes are gone once the save is done. A version that cannot
// be kept never fails the save: `failed` says why, once.
class VersionKeeper : public QObject {
    Q_OBJECT

public:
    // `stateFolder` is the user's private state folder.
    explicit VersionKeeper(const QString& stateFolder, QObject* parent = nullptr);
    ~VersionKeeper() override;

    // The clock that names versions (seconds since the epoch, UTC); a test sets its own.
    void setClock(std::function<long long()> clock) { clock_ = std::move(clock); }

    // Before `file` (absolute) is written over: keeps what it holds now. Returns once done.
    void keepBeforeOverwrite(const QString& file);
    // After `file` was written: keeps what it holds, on the worker. Returns at once.
    void keepWritten(const QString& file);
    // Waits for every version handed to the worker.
    void waitForDone();

signals:
    // The first time a version could not be kept, with the reason.
    void failed(const QString& reason);

private:
    void keep(const QString& file);

    std::shared_ptr<VersionStore> store_;
    std::function<long long()> clock_;
    QThreadPool worker_;
    bool saidFailure_ = false;
};

} // namespace tpconf
