#pragma once

#include <QString>

#include <string>

namespace tpconf {

// Reads a whole input file, or standard input, for parsing in place.
class InputFile {
public:
    // Reads all of the file at `path`, or of standard input when `path` is empty. On
    // failure `error` names `label` and gives the system's reason.
    static bool read(const QString& path, const QString& label, std::string* out, QString* error);
};

} // namespace tpconf
