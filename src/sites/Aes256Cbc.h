#pragma once

#include <QByteArray>

namespace tpconf {

// AES-256-CBC without padding, from the system's own cipher library: OpenSSL's libcrypto
// on Linux, loaded the first time a password needs it (LibCrypto), and Windows' CNG on
// Windows. Each system's file implements it.
class Aes256Cbc {
public:
    static constexpr int kKeySize = 32;
    static constexpr int kBlockSize = 16;

    // False when the key, the IV or the length is wrong, or the system has no cipher
    // library; `out` is then left as it was.
    static bool decrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher,
                        QByteArray* plain);
    static bool encrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain,
                        QByteArray* cipher);
};

} // namespace tpconf
