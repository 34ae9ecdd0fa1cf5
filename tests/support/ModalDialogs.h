#pragma once

#include <QStringList>

#include <functional>

class QDialog;

// Driving modal dialogs from a test. The code under test waits in exec() while a dialog is
// open, so what the user does in it is handed over beforehand and runs once the dialog's
// own event loop has started.

// Runs `action` on the next modal dialog that shows, once its event loop runs. Gives up
// with a warning after five seconds.
void OnNextModal(std::function<void(QDialog*)> action);

// Drops every OnNextModal still waiting, when the test knows no dialog will come.
void CancelNextModal();

// Runs `open`, which is expected to show a modal dialog, and lets `fill` work the dialog
// like a user. Returns false when no dialog showed or it was still open after `fill`; an
// open dialog is then closed so the test goes on.
bool RunDialog(const std::function<void()>& open, const std::function<void()>& fill);
bool RunDialog(QDialog* dialog, const std::function<void()>& fill);

// Runs `action` and tells whether it showed a modal dialog; one that shows is closed at
// once, so a test of a refused command does not hang when the command opens it anyway.
bool ShowsDialog(const std::function<void()>& action);

// The names the desktop's own file dialog lists in its folder now, sorted; empty when
// `dialog` is none. The list fills in the background: wait for it with QTRY_*.
QStringList FileDialogListing(QDialog* dialog);
