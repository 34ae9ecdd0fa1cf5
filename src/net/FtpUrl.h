#pragma once

#include <string>
#include <string_view>

namespace tpconf {

// The URLs libcurl is handed. Paths are bytes as the host record holds them (code page
// 932): relative to the folder the login lands in, or from the server's root when they
// start with '/'. Every byte but letters, digits and "-._~" is percent-encoded, so no name
// can change what the URL means (a ';', '?' or '#' in a name stays part of the name).
namespace FtpUrl {

// A host name, an IPv4 address or an IPv6 address: nothing else may go into a URL's host.
bool isValidHost(std::string_view host);

// True when the text holds a byte below 0x20 or 0x7F, which would end an FTP command early.
bool hasControlBytes(std::string_view text);

// `name` inside the folder `folder`; an absolute name stands on its own.
std::string join(std::string_view folder, std::string_view name);

// The URL of a folder (ending in '/', so libcurl changes into it) or of a file in one.
std::string folder(std::string_view host, int port, std::string_view path);
std::string file(std::string_view host, int port, std::string_view path);

} // namespace FtpUrl

} // namespace tpconf
