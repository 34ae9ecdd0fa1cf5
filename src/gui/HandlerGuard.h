#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace tpconf {

// Shows the text of an exception that escaped an event handler, as the application does
// for exceptions escaping an event, and lets the program go on.
void ShowHandlerException(const QString& text);

// Runs a handler from a Qt signal so that an exception ends in the message box instead
// of unwinding through Qt's own frames.
template <typename F> void RunGuarded(F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowHandlerException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowHandlerException(QString());
    }
}

// The same as a slot that takes no arguments.
template <typename F> auto Guarded(F handler) {
    return [handler = std::move(handler)]() { RunGuarded(handler); };
}

} // namespace tpconf
