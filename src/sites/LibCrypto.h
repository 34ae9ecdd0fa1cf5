#pragma once

#include <openssl/evp.h>

namespace tpconf {

// OpenSSL's libcrypto, loaded the first time a password needs it. Only FFFTP's encrypted
// passwords do, so the program and tpd do not carry the library (over a megabyte of
// memory, and its start-up relocations) in every run.
class LibCrypto {
public:
    // The loaded library, or nullptr when it cannot be loaded or lacks a function.
    static const LibCrypto* get();

    decltype(&EVP_CIPHER_CTX_new) cipherContextNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) cipherContextFree = nullptr;
    decltype(&EVP_CIPHER_CTX_set_padding) cipherContextSetPadding = nullptr;
    decltype(&EVP_aes_256_cbc) aes256Cbc = nullptr;
    decltype(&EVP_CipherInit_ex) cipherInit = nullptr;
    decltype(&EVP_CipherUpdate) cipherUpdate = nullptr;
    decltype(&EVP_CipherFinal_ex) cipherFinal = nullptr;

private:
    LibCrypto() = default;
    bool load();
};

} // namespace tpconf
