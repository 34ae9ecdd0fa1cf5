#pragma once

#include <QByteArray>

// The system's own cipher behind Aes256Cbc: OpenSSL's libcrypto on Linux, CNG on Windows.
// Each system's file implements it; Aes256Cbc has checked the sizes first.
namespace tpconf::aes256cbcsystem {

// Runs AES-256-CBC without padding over whole blocks; false when the system's cipher
// library is missing or fails.
bool Run(bool decrypting, const QByteArray& key, const QByteArray& iv, const QByteArray& in,
         QByteArray* out);

} // namespace tpconf::aes256cbcsystem
