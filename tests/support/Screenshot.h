#pragma once

#include <QList>
#include <QString>
#include <QTest>

class QWidget;

// Saves one picture of the given windows as they stand on the screen, frames included;
// without a real screen (the offscreen platform), the windows' own pictures put together.
// For the pictures in the README, which a person looks at; nothing is checked.
bool SaveScreenshot(const QString& path, const QList<QWidget*>& windows);

// In a test function that takes a picture: sets `out` to the file TPCONF_SCREENSHOT names,
// or skips the test when it names none, since the picture is for a person to look at.
#define TPCONF_SCREENSHOT_PATH_OR_SKIP(out)                                                        \
    const QString out = qEnvironmentVariable("TPCONF_SCREENSHOT");                                 \
    if (out.isEmpty()) {                                                                           \
        QSKIP("set TPCONF_SCREENSHOT to a .png path to take the picture");                         \
    }
