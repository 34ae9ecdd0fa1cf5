#pragma once

#include "HostRecord.h"
#include "RecoveryHeader.h"
#include "RecoverySlot.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <memory>

namespace tpconf {

class HostDocument;
class KeyDrawer;
class OpenedFile;

// Keeps the window's recovery file in step with its unsaved hosts: 2 s after the last
// change, and at least every 30 s while changes go on. The hosts are encoded on the GUI
// thread, which takes milliseconds even for the largest file; one worker thread writes and
// syncs the bytes, so typing never waits for the disk. While it writes, no second image is
// made: a change meanwhile is written once it is done. Hosts with nothing unsaved have no
// recovery file.
class RecoveryWriter : public QObject {
    Q_OBJECT

public:
    RecoveryWriter(const HostDocument& document, const OpenedFile& opened, RecoverySlot slot,
                   QObject* parent = nullptr);
    ~RecoveryWriter() override;

    // The quiet time after the last change, and the longest wait while changes go on.
    void setDelays(int quietMs, int longestMs);

    // Writes now, on the worker (or once the write under way is done).
    void writeNow();
    // Writes now and waits until the file is on the disk: the session is ending.
    void flush();
    // Takes the recovery files away (a save, or a close without saving) and stops writing
    // until the next change.
    void discard();

    // For a test only: called on the worker once half of an image is written.
    void setMidWriteHook(std::function<void()> hook) { midWrite_ = std::move(hook); }

    // What the GUI thread does for one write: the image of the hosts, under a fresh key,
    // into `buffer` (kept between writes, grown as needed), and its size.
    struct Image {
        std::unique_ptr<char[]> data;
        std::size_t capacity = 0;
        std::size_t size = 0;
    };
    static bool encode(const HostList& hosts, KeyDrawer& keys, Image* image);

signals:
    // After each write; `ok` false with the system's reason.
    void written(bool ok, const QString& reason);

private:
    void documentChanged();
    bool prepare(RecoveryHeader* header);
    void finished(int job, bool ok, const QString& reason);

    const HostDocument& document_;
    const OpenedFile& opened_;
    RecoverySlot slot_;
    std::unique_ptr<KeyDrawer> keys_;
    QTimer quiet_;
    QTimer longest_;
    QThreadPool worker_;
    Image image_;
    bool busy_ = false;
    // Tells a report of a write that flush() or discard() already waited for from the last.
    int job_ = 0;
    bool again_ = false;
    bool onDisk_ = false;
    // When the hosts last changed, for the question at the next start.
    long long lastChange_ = 0;
    std::function<void()> midWrite_;
};

} // namespace tpconf
