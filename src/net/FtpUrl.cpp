#include "FtpUrl.h"

#include <algorithm>

namespace tpconf::FtpUrl {

namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Decides on the brackets in make(): a colon would otherwise read as the start of the port. "::1"
// matches, "example.jp" has no colon.
bool isIpv6(std::string_view host) {
    return host.find(':') != std::string_view::npos &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return isHex(c) || c == ':' || c == '.'; });
}

void appendEncoded(std::string& out, std::string_view bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        // The slash stays, as it separates folders; a percent sign in a name becomes %25.
        if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            // char may be signed, and a byte such as 0x83 would then give a negative index into
            // kHex; unsigned, it becomes %83.
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
}

std::string make(std::string_view host, int port, std::string_view path, bool isFolder) {
    std::string url = "ftp://";
    if (isIpv6(host)) {
        url += '[';
        url += host;
        url += ']';
    } else {
        url += host;
    }
    url += ':';
    url += std::to_string(port);
    url += '/';
    // libcurl takes the path after the host's slash as relative to the login folder; an
    // absolute one keeps its leading slash encoded.
    if (!path.empty() && path.front() == '/') {
        url += "%2F";
        path.remove_prefix(1);
    }
    appendEncoded(url, path);
    // The closing slash makes libcurl treat the path as a folder. "/pub/a b" ends up as
    // "%2Fpub/a%20b/"; an empty path already ends in the slash after the port.
    if (isFolder && !path.empty() && path.back() != '/') {
        url += '/';
    }
    return url;
}

} // namespace

bool isValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) {
        return false;
    }
    // Tested before the name rules, which allow no colon.
    if (isIpv6(host)) {
        return true;
    }
    return host.front() != '-' && host.front() != '.' &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_'; });
}

bool hasControlBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Unsigned, so that bytes from 0x80 up, as in Japanese names, do not count as below 0x20.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

// An absolute name replaces the folder. "pub" and "a.txt" give "pub/a.txt"; an empty name gives
// "pub/", the folder itself. ".." is kept as written.
std::string join(std::string_view folder, std::string_view name) {
    if (folder.empty() || (!name.empty() && name.front() == '/')) {
        return std::string(name);
    }
    std::string path(folder);
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

std::string folder(std::string_view host, int port, std::string_view path) {
    return make(host, port, path, true);
}

std::string file(std::string_view host, int port, std::string_view path) {
    return make(host, port, path, false);
}

} // namespace tpconf::FtpUrl
