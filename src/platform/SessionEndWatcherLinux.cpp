#include "SessionEndWatcher.h"

#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tpconf {

namespace {

// A signal handler may do next to nothing: it writes one byte to a pipe, and the GUI
// thread, woken by the pipe, does the work. The pipe and the handlers belong to the
// process, so they are kept here, for every watcher alike.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
int wakeUp[2] = {-1, -1};

struct Listeners {
    std::vector<SessionEndWatcher*> watchers;
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previous[std::size(kSignals)] = {};
};

Listeners& listeners() {
    static Listeners state;
    return state;
}

extern "C" void OnEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
    errno = saved;
}

void drain() {
    char bytes[64];
    while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
}

void wake() {
    drain();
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

bool listen() {
    if (wakeUp[0] < 0 && ::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakeUp[0] = wakeUp[1] = -1;
        return false;
    }
    drain();
    Listeners& state = listeners();
    state.notifier = std::make_unique<QSocketNotifier>(wakeUp[0], QSocketNotifier::Read);
    QObject::connect(state.notifier.get(), &QSocketNotifier::activated, wake);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], nullptr, &state.previous[i]);
        // A signal ignored from the start stays ignored: `nohup` asks for that of SIGHUP,
        // and a shell of SIGINT for a program it started in the background.
        if (state.previous[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        // A second signal ends the program at once, as before, should the first not.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        ::sigaction(kSignals[i], &action, nullptr);
    }
    return true;
}

void stopListening() {
    Listeners& state = listeners();
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &state.previous[i], nullptr);
    }
    state.notifier.reset();
}

} // namespace

SessionEndWatcher::SessionEndWatcher(QObject* parent) : QObject(parent) {
    Listeners& state = listeners();
    if (state.watchers.empty() && !listen()) {
        return; // no pipe: the signals end the program as before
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
        stopListening();
    }
}

bool SessionEndWatcher::endsOnSignals() {
    return true;
}

} // namespace tpconf
