#pragma once

#include <cstddef>
#include <cstdio>

namespace tpconf {

// tpd's standard streams as each system has them. Its input and output are bytes as they
// are (a Windows program would otherwise turn every LF into CR LF and stop reading at
// Ctrl+Z), and its UTF-8 text shows right in a Windows console, whose own code page is
// not UTF-8. Each system's file implements this.
class StandardStreams {
public:
    // Called once at the start: standard input, output and error in binary.
    static void useBinary();

    // Writes `size` bytes of UTF-8 to `stream`: as they are to a file or a pipe, as the
    // characters they are to a Windows console. False, with errno set, when it failed.
    static bool write(std::FILE* stream, const char* data, std::size_t size);
};

} // namespace tpconf
