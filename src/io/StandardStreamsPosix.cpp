#include "StandardStreams.h"

namespace tpconf {

void StandardStreams::useBinary() {
    // POSIX streams have no text mode.
}

bool StandardStreams::write(std::FILE* stream, const char* data, std::size_t size) {
    return std::fwrite(data, 1, size, stream) == size;
}

} // namespace tpconf
