#pragma once

#include "HostRecord.h"

#include <QByteArray>
#include <QString>

namespace tpconf {

class JsonInput;

// Reads hosts from JSON in the shape JsonExport writes, as a stream of parse events: no
// document tree is built. Everything is checked before a host data file is written: a
// refusal names the JSON path of the value, such as hosts[3].user_id, and says what is
// wrong with it. A text's companion member ("name_cp932") gives its exact bytes, which
// must agree with the readable text beside it. Members are refused when they appear
// twice; members tpd does not know are passed over.
class JsonImport {
public:
    // `out` is passed empty and stays empty on failure.
    static bool fromJson(const QByteArray& json, HostList& out, QString* error);

    // Entries alone, as JsonExport::filesToJson and extsToJson write them, under the same
    // checks. The entries are added to `out` only when all of them are read.
    static bool filesFromJson(const QByteArray& json, FileList& out, QString* error);
    static bool extsFromJson(const QByteArray& json, ExtList& out, QString* error);

    // The same, read from a stream as it is parsed. When the input fails, the result is
    // false and input.error() tells why.
    static bool fromJson(JsonInput& input, HostList& out, QString* error);
};

} // namespace tpconf
