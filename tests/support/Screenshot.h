#pragma once

#include <QList>
#include <QString>

class QWidget;

// Saves one picture of the given windows as they stand on the screen, frames included;
// without a real screen (the offscreen platform), the windows' own pictures put together.
// For the pictures in the README, which a person looks at; nothing is checked.
bool SaveScreenshot(const QString& path, const QList<QWidget*>& windows);
