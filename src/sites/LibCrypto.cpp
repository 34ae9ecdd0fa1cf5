#include "LibCrypto.h"

#include <QLibrary>
#include <QString>

#include <openssl/opensslv.h>

namespace tpconf {

namespace {

template <typename Function> bool Resolve(QLibrary& library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(library.resolve(name));
    return *function != nullptr;
}

} // namespace

const LibCrypto* LibCrypto::get() {
    // Loaded once, by whichever thread asks first.
    static const LibCrypto* const loaded = [] {
        static LibCrypto crypto;
        return crypto.load() ? &crypto : nullptr;
    }();
    return loaded;
}

bool LibCrypto::load() {
    // The version the headers were built for, as the build's link would have chosen it.
    static QLibrary library(QStringLiteral("crypto"), QString::number(OPENSSL_SHLIB_VERSION));
    if (!library.load()) {
        return false;
    }
    return Resolve(library, "EVP_CIPHER_CTX_new", &cipherContextNew) &&
           Resolve(library, "EVP_CIPHER_CTX_free", &cipherContextFree) &&
           Resolve(library, "EVP_CIPHER_CTX_set_padding", &cipherContextSetPadding) &&
           Resolve(library, "EVP_aes_256_cbc", &aes256Cbc) &&
           Resolve(library, "EVP_CipherInit_ex", &cipherInit) &&
           Resolve(library, "EVP_CipherUpdate", &cipherUpdate) &&
           Resolve(library, "EVP_CipherFinal_ex", &cipherFinal);
}

} // namespace tpconf
