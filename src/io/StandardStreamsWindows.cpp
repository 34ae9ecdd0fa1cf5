#include "StandardStreams.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace tpconf {

namespace {

// A console of its own for standard output or error, with the UTF-8 bytes of a
// character that the last write cut in two.
struct Console {
    int known = -1; // -1 not looked at yet, 0 no console, 1 a console
    HANDLE handle = nullptr;
    std::string carry;
};

Console* ConsoleOf(std::FILE* stream) {
    static Console consoles[3];
    const int fd = _fileno(stream);
    if (fd < 1 || fd > 2) {
        return nullptr;
    }
    Console& console = consoles[fd];
    if (console.known < 0) {
        console.handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
        DWORD mode = 0;
        console.known = ::GetConsoleMode(console.handle, &mode) ? 1 : 0;
    }
    return console.known == 1 ? &console : nullptr;
}

// How many bytes at the end of `text` begin a UTF-8 sequence that is not complete yet.
std::size_t CutSequence(const std::string& text) {
    std::size_t back = 0;
    while (back < text.size() && back < 4) {
        const auto b = static_cast<unsigned char>(text[text.size() - 1 - back]);
        ++back;
        if ((b & 0xC0) != 0x80) {
            const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            return length > back ? back : 0;
        }
    }
    return 0;
}

bool WriteToConsole(Console& console, const char* data, std::size_t size) {
    std::string text = console.carry + std::string(data, size);
    const std::size_t cut = CutSequence(text);
    console.carry = text.substr(text.size() - cut);
    text.resize(text.size() - cut);
    if (text.empty()) {
        return true;
    }
    const int units =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          units);
    const wchar_t* next = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteConsoleW(console.handle, next, left, &written, nullptr) || written == 0) {
            errno = EIO;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

} // namespace

void StandardStreams::useBinary() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool StandardStreams::write(std::FILE* stream, const char* data, std::size_t size) {
    if (Console* console = ConsoleOf(stream)) {
        // What the stream still buffers goes first, so that the order holds.
        std::fflush(stream);
        return WriteToConsole(*console, data, size);
    }
    return std::fwrite(data, 1, size, stream) == size;
}

} // namespace tpconf
