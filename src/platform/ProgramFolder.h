#pragma once

#include <QString>

namespace tpconf {

// The folder of the running program, without a trailing separator. New hosts start with
// it as their local folder and the file dialogs open in it. Tests point it elsewhere.
class ProgramFolder {
public:
    static QString path();
    static void setOverride(const QString& folder); // empty restores the real folder
};

} // namespace tpconf
