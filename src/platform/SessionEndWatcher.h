#pragma once

#include <QObject>

namespace tpconf {

// Tells the window when the system ends the program without asking it to close: on Linux
// the signals a log-out, a shutdown, a service manager or Ctrl+C in a terminal send
// (SIGTERM, SIGHUP, SIGINT); on Windows the end of the session (WM_ENDSESSION) and the
// closing of the console it was started from. Nobody may be there to answer a question
// then, and little time is left: whoever listens keeps what must be kept and quits. While
// no watcher lives, these end the program as they always do.
class SessionEndWatcher : public QObject {
    Q_OBJECT

public:
    explicit SessionEndWatcher(QObject* parent = nullptr);
    ~SessionEndWatcher() override;
    SessionEndWatcher(const SessionEndWatcher&) = delete;
    SessionEndWatcher& operator=(const SessionEndWatcher&) = delete;

    // Whether the program ends on POSIX signals here (a test sends one only there).
    static bool endsOnSignals();

signals:
    // On the GUI thread, once for each request to end; the program is to quit at once.
    void ending();
};

} // namespace tpconf
