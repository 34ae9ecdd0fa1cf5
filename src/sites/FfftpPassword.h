#pragma once

#include "SourceSite.h"

#include <QByteArray>

namespace tpconf {

// FFFTP's stored passwords. The current form, "0C" then hexIV:hexCiphertext, is AES-256-CBC
// with a key made from the user's master password (FFFTP's default one when the user set
// none); the older scrambles are not read.
class FfftpPassword {
public:
    // The master password FFFTP uses when its user never set one.
    static const QByteArray kDefaultMasterPassword;

    // What a stored Password value (already unescaped) holds: FfftpEncrypted with the IV
    // and the ciphertext, or why it cannot be read.
    static SitePassword parse(const QByteArray& stored);

    // The AES key for a master password, in the bytes FFFTP hashes.
    static QByteArray key(const QByteArray& masterPassword);

    // Decrypts one password. False when the key is plainly wrong: the result is empty, holds
    // control characters or is not text in the file's encoding (UTF-8 or Shift_JIS).
    static bool decrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher,
                        bool utf8, SiteText* out);
};

} // namespace tpconf
