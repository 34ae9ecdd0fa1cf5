#pragma once

#include "AppFixture.h"
#include "HostRecord.h"
#include "TestHosts.h"
#include "TypeText.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Helpers for the tests of the target-file and extension dialogs and their commands.

inline QString NameOf(const tpconf::FileEntry& entry) {
    return TestHosts::text(entry.FileName);
}
inline QString NameOf(const tpconf::ExtEntry& entry) {
    return TestHosts::text(entry.ExtName);
}

// Runs `open`, which is expected to show a modal dialog, and lets `fill` work the dialog
// like a user. Returns false when no dialog showed or it was still open after `fill`; an
// open dialog is then closed so the test goes on.
inline bool RunDialog(const std::function<void()>& open, const std::function<void()>& fill) {
    bool shownAndClosed = false;
    bool shown = false;
    OnNextModal([&](QDialog* dialog) {
        shown = true;
        fill();
        shownAndClosed = !dialog->isVisible();
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    open();
    // Without a dialog OnNextModal is still waiting; let it give up before the next step.
    if (!shown) {
        QTest::qWait(5100);
    }
    return shown && shownAndClosed;
}

inline bool RunDialog(QDialog* dialog, const std::function<void()>& fill) {
    return RunDialog([dialog] { dialog->exec(); }, fill);
}

// Runs `action` and tells whether it showed a modal dialog; one that shows is closed at
// once, so a test of a refused command does not hang when the command opens it anyway.
inline bool ShowsDialog(const std::function<void()>& action) {
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    action();
    QCoreApplication::processEvents();
    return shown;
}
