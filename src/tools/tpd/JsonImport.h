#pragma once

#include "HostRecord.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace tpconf {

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

    // The same on a buffer that is parsed in place: json[size] must be '\0', and the
    // bytes are changed.
    static bool fromJsonInPlace(char* json, std::size_t size, HostList& out, QString* error);
};

} // namespace tpconf
