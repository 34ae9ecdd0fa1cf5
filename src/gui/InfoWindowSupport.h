#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

class QWidget;

// What the splash, About, advertisement and usage-help windows have in common.
namespace tpconf {

// A picture kept in the program's resources, e.g. "splash.jpg".
QImage Picture(const QString& name);
// The program's icon, in every size it is drawn in.
QIcon ApplicationIcon();
// Makes `window` a borderless window that does not keep the program running, and centres
// it on the primary screen.
void MakeBorderlessCentred(QWidget* window);

} // namespace tpconf
