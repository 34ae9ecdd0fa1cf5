/*
 * Makes one AES pass with CNG. The provider is opened once and shared by later calls, while the
 * key object, the chained IV and the buffers belong to a single call. The caller's output is
 * assigned only once CNG reports success.
 */
#include "Aes256CbcSystem.h"

#include <windows.h>

#include <bcrypt.h>

namespace tpconf::aes256cbcsystem {

namespace {

// CNG's AES provider in CBC mode, opened once for the run.
class AesProvider {
public:
    // If opening or setting the mode fails, the handle ends up null, which Run() takes as having
    // no cipher.
    AesProvider() {
        if (!BCRYPT_SUCCESS(
                ::BCryptOpenAlgorithmProvider(&algorithm_, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
            algorithm_ = nullptr;
            return;
        }
        auto* mode = reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_CBC));
        // The size is in bytes and counts the wide string's terminating null.
        if (!BCRYPT_SUCCESS(::BCryptSetProperty(algorithm_, BCRYPT_CHAINING_MODE, mode,
                                                sizeof BCRYPT_CHAIN_MODE_CBC, 0))) {
            ::BCryptCloseAlgorithmProvider(algorithm_, 0);
            algorithm_ = nullptr;
        }
    }
    ~AesProvider() {
        if (algorithm_) {
            ::BCryptCloseAlgorithmProvider(algorithm_, 0);
        }
    }
    // A copy would close the same handle twice.
    AesProvider(const AesProvider&) = delete;
    AesProvider& operator=(const AesProvider&) = delete;

    BCRYPT_ALG_HANDLE handle() const { return algorithm_; }

private:
    BCRYPT_ALG_HANDLE algorithm_ = nullptr;
};

} // namespace

bool Run(bool decrypting, const QByteArray& key, const QByteArray& iv, const QByteArray& in,
         QByteArray* out) {
    // Made on the first call, and C++ lets only one thread do it. A failed open is kept too, so
    // later calls also return false.
    static const AesProvider provider;
    if (!provider.handle()) {
        return false;
    }
    BCRYPT_KEY_HANDLE keyHandle = nullptr;
    // CNG takes pointers to non-const bytes; data() detaches the copy, so the caller's key stays
    // as it is.
    QByteArray keyBytes = key;
    if (!BCRYPT_SUCCESS(::BCryptGenerateSymmetricKey(provider.handle(), &keyHandle, nullptr, 0,
                                                     reinterpret_cast<PUCHAR>(keyBytes.data()),
                                                     static_cast<ULONG>(keyBytes.size()), 0))) {
        return false;
    }
    // CNG writes the chained IV back into the buffer it is given: a copy of its own.
    QByteArray chain = iv;
    QByteArray input = in;
    QByteArray result(in.size(), Qt::Uninitialized);
    ULONG written = 0;
    const auto call = decrypting ? ::BCryptDecrypt : ::BCryptEncrypt;
    // With no padding flag the output is as long as the input, so a result of in.size() bytes is
    // enough.
    const NTSTATUS status = call(
        keyHandle, reinterpret_cast<PUCHAR>(input.data()), static_cast<ULONG>(input.size()),
        nullptr, reinterpret_cast<PUCHAR>(chain.data()), static_cast<ULONG>(chain.size()),
        reinterpret_cast<PUCHAR>(result.data()), static_cast<ULONG>(result.size()), &written, 0);
    ::BCryptDestroyKey(keyHandle);
    // The key object is already gone here, on success and failure alike.
    if (!BCRYPT_SUCCESS(status)) {
        return false;
    }
    result.truncate(static_cast<qsizetype>(written));
    *out = std::move(result);
    return true;
}

} // namespace tpconf::aes256cbcsystem
