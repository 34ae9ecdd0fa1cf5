#pragma once

#include <QObject>

#include <functional>

class QThread;

// Runs one piece of work at a time on a thread of its own, so that the window stays
// responsive and repaints while the work waits on a server, and hands its end back to
// the GUI thread. The work must end when asked to through its own means (a cancel);
// destroying the job waits for it.
class BackgroundJob : public QObject {
    Q_OBJECT

public:
    explicit BackgroundJob(QObject* parent = nullptr);
    ~BackgroundJob() override;

    // Starts `work` on the thread; `done` runs on the GUI thread once it has returned.
    // False, and nothing started, while earlier work still runs.
    bool start(std::function<void()> work, std::function<void()> done);
    bool isRunning() const { return thread_ != nullptr; }
    // Waits until the work has returned; its `done` then runs at once.
    void wait();

    // From the work's thread: runs `step` on the GUI thread, as long as the job exists.
    void post(std::function<void()> step);

private:
    void finish();

    QThread* thread_ = nullptr;
    std::function<void()> done_;
};
