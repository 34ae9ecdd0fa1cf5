#include "SessionEndWatcher.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <vector>

#include <windows.h>

namespace tpconf {

namespace {

// Both requests come to the process, not to one window, so the watchers are kept here.
struct Listeners {
    std::vector<SessionEndWatcher*> watchers;
    std::unique_ptr<QAbstractNativeEventFilter> filter;
};

Listeners& listeners() {
    static Listeners state;
    return state;
}

// On the GUI thread.
void tellAll() {
    // A watcher may go while the others hear of it: the window it belongs to quits.
    std::vector<QPointer<SessionEndWatcher>> told;
    for (SessionEndWatcher* watcher : listeners().watchers) {
        told.emplace_back(watcher);
    }
    for (const QPointer<SessionEndWatcher>& watcher : told) {
        if (watcher) {
            emit watcher->ending();
        }
    }
}

// The session ends once every top-level window has returned from WM_ENDSESSION, so the
// work is done before returning. Qt would close the windows, and a window with unsaved
// hosts would ask a question nobody answers; the message goes no further.
class EndSessionFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        if (type != "windows_generic_MSG") {
            return false;
        }
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_ENDSESSION || msg->wParam == FALSE) {
            return false;
        }
        tellAll();
        if (result) {
            *result = 0;
        }
        return true;
    }
};

// The console's own thread calls this; the process ends when it returns from a close,
// a log-off or a shutdown, so it waits for the GUI thread to be done.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        break;
    default:
        return FALSE;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        return FALSE;
    }
    QMetaObject::invokeMethod(
        app, [] { tellAll(); }, Qt::BlockingQueuedConnection);
    return TRUE;
}

} // namespace

SessionEndWatcher::SessionEndWatcher(QObject* parent) : QObject(parent) {
    Listeners& state = listeners();
    if (state.watchers.empty()) {
        state.filter = std::make_unique<EndSessionFilter>();
        QCoreApplication::instance()->installNativeEventFilter(state.filter.get());
        ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    }
    state.watchers.push_back(this);
}

SessionEndWatcher::~SessionEndWatcher() {
    Listeners& state = listeners();
    const auto it = std::find(state.watchers.begin(), state.watchers.end(), this);
    if (it == state.watchers.end()) {
        return;
    }
    state.watchers.erase(it);
    if (state.watchers.empty()) {
        ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->removeNativeEventFilter(state.filter.get());
        }
        state.filter.reset();
    }
}

bool SessionEndWatcher::endsOnSignals() {
    return false;
}

} // namespace tpconf
