/*
 * Makes one AES pass with the functions LibCrypto hands out: a context is made, given key and
 * direction, has its padding turned off, and then takes the whole input in one update and a final.
 * A failed init, update or final ends in false, and the caller's output is assigned only after the
 * last of them.
 */
#include "Aes256CbcSystem.h"

#include "Aes256Cbc.h"

#include "LibCrypto.h"

#include <memory>

namespace tpconf::aes256cbcsystem {

bool Run(bool decrypting, const QByteArray& key, const QByteArray& iv, const QByteArray& in,
         QByteArray* out) {
    // Without libcrypto nothing decrypts, so such passwords are left out as unreadable.
    const LibCrypto* crypto = LibCrypto::get();
    if (!crypto) {
        return false;
    }
    // Owned by the unique_ptr, the context is freed on each return below.
    const auto freeContext = [crypto](EVP_CIPHER_CTX* c) { crypto->cipherContextFree(c); };
    std::unique_ptr<EVP_CIPHER_CTX, decltype(freeContext)> context(crypto->cipherContextNew(),
                                                                   freeContext);
    if (!context) {
        return false;
    }
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.constData());
    const int encrypting = decrypting ? 0 : 1;
    if (crypto->cipherInit(context.get(), crypto->aes256Cbc(), nullptr, keyBytes, ivBytes,
                           encrypting) != 1) {
        return false;
    }
    // OpenSSL pads by default: left on, encrypting 16 bytes would give 32, and decrypting would
    // demand padding bytes that NUL-padded text lacks.
    crypto->cipherContextSetPadding(context.get(), 0);
    QByteArray result(in.size() + Aes256Cbc::kBlockSize, Qt::Uninitialized);
    auto* bytes = reinterpret_cast<unsigned char*>(result.data());
    int written = 0;
    int last = 0;
    if (crypto->cipherUpdate(context.get(), bytes, &written,
                             reinterpret_cast<const unsigned char*>(in.constData()),
                             static_cast<int>(in.size())) != 1 ||
        crypto->cipherFinal(context.get(), bytes + written, &last) != 1) {
        return false;
    }
    result.truncate(written + last);
    *out = std::move(result);
    return true;
}

} // namespace tpconf::aes256cbcsystem
