/*
 * Splits a stored password into IV and ciphertext, makes the AES key from the master password, and
 * decrypts with it. The steps run in that order: parse() supplies what decrypt() needs, and key()
 * depends on the master password alone. Unpadded CBC does not notice a wrong key, so decrypt()
 * judges by the text that comes out.
 */
#include "FfftpPassword.h"

#include "Aes256Cbc.h"
#include "SiteReasons.h"

#include <QCryptographicHash>

namespace tpconf {

namespace {

constexpr int kKeySize = Aes256Cbc::kKeySize;
constexpr int kBlockSize = Aes256Cbc::kBlockSize;

// Each salt goes behind the master password for one of two SHA-1 runs, since a single 20-byte hash
// is too short for a 32-byte key.
const QByteArray kFirstSalt = QByteArrayLiteral(">g^r=@N7=//z<[`:");
const QByteArray kSecondSalt = QByteArrayLiteral("VG77dO1#EyC]$|C@");

} // namespace

const QByteArray FfftpPassword::kDefaultMasterPassword = QByteArrayLiteral("DefaultPassword");

SitePassword FfftpPassword::parse(const QByteArray& stored) {
    if (stored.isEmpty()) {
        return SitePassword::missing(SiteReasons::noPassword());
    }
    if (stored.startsWith("0C")) {
        const QByteArray body = stored.mid(2).trimmed();
        const qsizetype colon = body.indexOf(':');
        SitePassword p;
        // The colon is tested first, so left() never sees -1. The IV must be exactly one block,
        // and the ciphertext 1 to 1024 whole blocks, at most 16384 bytes.
        if (colon < 0 || !DecodeHex(body.left(colon), &p.iv) ||
            !DecodeHex(body.mid(colon + 1), &p.cipher) || p.iv.size() != kBlockSize ||
            p.cipher.isEmpty() || p.cipher.size() % kBlockSize != 0 ||
            p.cipher.size() > 1024 * kBlockSize) {
            return SitePassword::unreadable(SiteReasons::unreadablePassword());
        }
        p.kind = SitePassword::Kind::FfftpEncrypted;
        return p;
    }
    const auto first = static_cast<unsigned char>(stored[0]);
    // "0A" and "0B" need their own tests because '0' is 0x30, below the range checked for the
    // first byte.
    if (stored.startsWith("0A") || stored.startsWith("0B") || (first >= 0x40 && first <= 0x7F)) {
        return SitePassword::unreadable(QStringLiteral(
            "FFFTP の古い形式のパスワードは読めません（FFFTP で保存し直してください）"));
    }
    return SitePassword::unreadable(QStringLiteral("パスワードの形式を読めません"));
}

QByteArray FfftpPassword::key(const QByteArray& masterPassword) {
    const QByteArray hashes =
        QCryptographicHash::hash(masterPassword + kFirstSalt, QCryptographicHash::Sha1) +
        QCryptographicHash::hash(masterPassword + kSecondSalt, QCryptographicHash::Sha1);
    QByteArray key(kKeySize, Qt::Uninitialized);
    // Each 4-byte word of the hashes goes in with its bytes the other way round.
    for (int word = 0; word < kKeySize / 4; ++word) {
        // Word 0 takes hash bytes 3, 2, 1, 0 and word 7 takes 31 down to 28; the last 8 of the 40
        // hash bytes are not used.
        for (int i = 0; i < 4; ++i) {
            key[word * 4 + i] = hashes[word * 4 + 3 - i];
        }
    }
    return key;
}

bool FfftpPassword::decrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher,
                            bool utf8, SiteText* out) {
    // The plaintext is padded with NULs, not PKCS#7: it ends at its first NUL.
    QByteArray plain;
    if (!Aes256Cbc::decrypt(key, iv, cipher, &plain)) {
        return false;
    }
    // A password that fills its last block has no NUL and stays whole.
    const qsizetype nul = plain.indexOf('\0');
    if (nul >= 0) {
        plain.truncate(nul);
    }
    if (plain.isEmpty()) {
        return false;
    }
    for (const char c : plain) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below as
        // control characters, refusing Japanese text.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    if (utf8) {
        QString text;
        if (!DecodeUtf8(plain, &text)) {
            return false;
        }
        *out = SiteText::unicode(text);
        return true;
    }
    // The decoded text only proves that the bytes are valid; the bytes themselves are handed on.
    QString text;
    if (!DecodeCp932(plain, &text)) {
        return false;
    }
    *out = SiteText::cp932Bytes(plain);
    return true;
}

} // namespace tpconf
