#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tpconf {

class VersionStore;

// Keeps a version of each host data file the window saves, so that a saved mistake is not
// final: what a save is about to write over (unless the history has those bytes already,
// as it usually has), and what it wrote. A version that cannot be kept never fails the
// save: `failed` says why, once.
//
// The versions are kept on the window's thread. A worker thread kept the Windows program
// from ending under Wine, which is where its tests run; copying the largest file takes a
// small part of what writing it took.
class VersionKeeper : public QObject {
    Q_OBJECT

public:
    // `stateFolder` is the user's private state folder.
    explicit VersionKeeper(const QString& stateFolder, QObject* parent = nullptr);
    ~VersionKeeper() override;

    // The clock that names versions (seconds since the epoch, UTC); a test sets its own.
    void setClock(std::function<long long()> clock) { clock_ = std::move(clock); }

    // Before `file` (absolute) is written over: keeps what it holds now.
    void keepBeforeOverwrite(const QString& file);
    // After `file` was written: keeps what it holds.
    void keepWritten(const QString& file);

signals:
    // The first time a version could not be kept, with the reason.
    void failed(const QString& reason);

private:
    void keep(const QString& file);

    std::unique_ptr<VersionStore> store_;
    std::function<long long()> clock_;
    bool saidFailure_ = false;
};

} // namespace tpconf
