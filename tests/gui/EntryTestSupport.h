#pragma once

#include "AppFixture.h"
#include "HostRecord.h"
#include "TestHosts.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Helpers for the tests of the target-file and extension dialogs and their commands.

// Types `text` into the widget one character at a time, as a keyboard or input method
// would deliver it. QTest::keyClicks only knows ASCII; Japanese and other characters go
// in as key events that carry just their text.
inline void TypeText(QWidget* widget, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const QString character = text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        if (character.size() == 1 && character.at(0).unicode() < 0x80) {
            QTest::keyClicks(widget, character);
        } else {
            QTest::sendKeyEvent(QTest::KeyAction::Click, widget, Qt::Key_unknown, character,
                                Qt::NoModifier);
        }
    }
}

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
