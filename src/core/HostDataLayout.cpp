/*
 * Builds the labels that error messages use and fills in error records. Indexes come in counted
 * from zero and are shown counted from one, so host 0 is labelled as 1.
 */
#include "HostDataLayout.h"

namespace tpconf::layout {

std::string HostLabel(int host) {
    return "ホスト " + std::to_string(host + 1) + " の";
}

std::string EntryLabel(int host, const char* list, int index, int count) {
    return HostLabel(host) + list + " " + std::to_string(index + 1) + " 件目（全 " +
           std::to_string(count) + " 件）";
}

bool Fail(HostDataError* error, HostDataError::Kind kind, std::size_t offset, std::string what,
          std::size_t value) {
    if (error) {
        error->kind = kind;
        error->offset = offset;
        error->what = std::move(what);
        error->value = value;
    }
    return false;
}

} // namespace tpconf::layout
