/*
 * Checks the sizes before either direction reaches the system's cipher, so a wrong key, IV or
 * length ends in false without a call and the output is not touched.
 */
#include "Aes256Cbc.h"

#include "Aes256CbcSystem.h"

namespace tpconf {

namespace {

bool Sized(const QByteArray& key, const QByteArray& iv, const QByteArray& in) {
    // Empty data passes, since 0 % 16 is 0; 17 bytes do not.
    return key.size() == Aes256Cbc::kKeySize && iv.size() == Aes256Cbc::kBlockSize &&
           in.size() % Aes256Cbc::kBlockSize == 0;
}

} // namespace

bool Aes256Cbc::decrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher,
                        QByteArray* plain) {
    return Sized(key, iv, cipher) && aes256cbcsystem::Run(true, key, iv, cipher, plain);
}

bool Aes256Cbc::encrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain,
                        QByteArray* cipher) {
    return Sized(key, iv, plain) && aes256cbcsystem::Run(false, key, iv, plain, cipher);
}

} // namespace tpconf
