#pragma once

#include <QString>

#include <cstdio>

class QMimeData;

// The few things the program asks of the system's desktop that Qt does not answer the
// same way everywhere. Each system's file implements them: the freedesktop.org
// databases on Linux, the shell on Windows.
namespace tpconf::systemdesktop {

// The desktop's name for files with this extension (no dot), in the user's language;
// empty when the desktop knows none.
QString FileTypeName(const QString& extension);

// Whether there is a screen to show windows on, before the application starts. A Linux
// program started without a display server has none; Windows always has one.
bool HasDisplay();

// Prints a text for a user who started the program from a command line (--help,
// --version, a wrong option): to the terminal, or on Windows, where a windowed program
// has no console of its own, to the console of the command prompt it was started from.
void PrintForCommandLine(std::FILE* stream, const QString& text);

// Marks data bound for the clipboard as private, in the formats the system's clipboard
// histories and managers honour, so that they do not keep it: the data may hold passwords.
void KeepOutOfClipboardHistory(QMimeData& data);

} // namespace tpconf::systemdesktop
