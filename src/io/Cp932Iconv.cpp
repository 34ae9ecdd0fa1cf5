#include "Cp932System.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace tpconf::cp932system {

namespace {

// Q_BYTE_ORDER is a macro; the choice is made once, here.
constexpr const char* kUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

// An iconv conversion, opened once for the thread that uses it.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            // glibc's converter modules come with libc6; without them no text can be read.
            qFatal("TPConf: no %s to %s converter: %s", from, to, std::strerror(errno));
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The converter, back in its initial state.
    iconv_t reset() {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return cd_;
    }

private:
    iconv_t cd_;
};

iconv_t decoder() {
    thread_local Converter converter(kUtf16, "CP932");
    return converter.reset();
}

iconv_t encoder() {
    thread_local Converter converter("CP932", kUtf16);
    return converter.reset();
}

} // namespace

QString Decode(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* const start = reinterpret_cast<char*>(text.data());
    char* out = start;
    std::size_t outLeft = 2 * bytes.size();
    const iconv_t cd = decoder();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        // EILSEQ (bytes that are no character) or EINVAL (a lead byte at the end); the
        // output cannot run short.
        Q_ASSERT(errno == EILSEQ || errno == EINVAL);
        const std::size_t skip = UndefinedSpan(bytes, static_cast<std::size_t>(in - bytes.data()));
        const char16_t replacement = 0xFFFD;
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        in += skip;
        inLeft -= skip;
    }
    text.resize(static_cast<qsizetype>((out - start) / 2));
    return text;
}

bool Encode(const char16_t* units, std::size_t count, char* out, std::size_t* written) {
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(units));
    std::size_t inLeft = 2 * count;
    char* next = out;
    std::size_t outLeft = 2 * count;
    if (iconv(encoder(), &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1)) {
        return false;
    }
    *written = static_cast<std::size_t>(next - out);
    return true;
}

} // namespace tpconf::cp932system
