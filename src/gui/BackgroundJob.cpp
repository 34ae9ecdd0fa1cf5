/*
 * Runs a function on a fresh QThread and brings its end back to the thread the job lives in. The
 * queued finished signal and wait() both lead to finish(), which clears thread_ first, so a second
 * call returns early.
 */
#include "BackgroundJob.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() {
    wait();
}

bool BackgroundJob::start(std::function<void()> work, std::function<void()> done) {
    if (thread_) {
        return false;
    }
    done_ = std::move(done);
    thread_ = QThread::create(std::move(work));
    connect(thread_, &QThread::finished, this, &BackgroundJob::finish);
    thread_->start();
    return true;
}

void BackgroundJob::wait() {
    if (thread_) {
        thread_->wait();
        // What the work posted before it returned, then its end.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        // Does nothing if the events just sent already included the finished signal.
        finish();
    }
}

void BackgroundJob::post(std::function<void()> step) {
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void BackgroundJob::finish() {
    if (!thread_) {
        return;
    }
    // The steps the work posted before it returned come first.
    QThread* thread = thread_;
    thread_ = nullptr;
    thread->wait();
    delete thread;
    // Emptied before the call, so that done can itself call start().
    const std::function<void()> done = std::move(done_);
    done_ = nullptr;
    if (done) {
        done();
    }
}
