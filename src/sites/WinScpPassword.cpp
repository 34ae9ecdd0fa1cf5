#include "WinScpPassword.h"

#include "Cp932.h"
#include "SiteReasons.h"

namespace tpconf {

namespace {

constexpr unsigned char kFlag = 0xFF;
constexpr unsigned char kOneLengthByte = 0x00;
constexpr unsigned char kMasterPassword = 0x01;
constexpr unsigned char kTwoLengthBytes = 0x02;

// The stored bytes, unscrambled one by one.
class Unscrambled {
public:
    explicit Unscrambled(QByteArray bytes) : bytes_(std::move(bytes)) {}

    bool next(unsigned char* out) {
        if (pos_ >= bytes_.size()) {
            return false;
        }
        *out = static_cast<unsigned char>(~(static_cast<unsigned char>(bytes_[pos_++]) ^ 0xA3));
        return true;
    }

    bool skip(qsizetype count) {
        if (count > bytes_.size() - pos_) {
            return false;
        }
        pos_ += count;
        return true;
    }

    bool take(qsizetype count, QByteArray* out) {
        if (count > bytes_.size() - pos_) {
            return false;
        }
        out->resize(count);
        for (qsizetype i = 0; i < count; ++i) {
            unsigned char c = 0;
            next(&c);
            (*out)[i] = static_cast<char>(c);
        }
        return true;
    }

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
};

} // namespace

SitePassword WinScpPassword::read(const QByteArray& hex, const QString& user, const QString& host) {
    QByteArray stored;
    if (!DecodeHex(hex.trimmed(), &stored)) {
        return SitePassword::unreadable(SiteReasons::unreadablePassword());
    }
    Unscrambled in(stored);
    unsigned char first = 0;
    if (!in.next(&first)) {
        return SitePassword::missing(SiteReasons::noPassword());
    }
    bool prefixed = false;
    int length = first;
    if (first == kFlag) {
        unsigned char flag = 0;
        unsigned char high = 0;
        unsigned char low = 0;
        if (!in.next(&flag)) {
            return SitePassword::unreadable(SiteReasons::unreadablePassword());
        }
        if (flag == kMasterPassword) {
            return SitePassword::unreadable(
                QStringLiteral("パスワードが WinSCP のマスターパスワードで暗号化されています"));
        }
        if (flag == kOneLengthByte && in.next(&low)) {
            length = low;
        } else if (flag == kTwoLengthBytes && in.next(&high) && in.next(&low)) {
            length = high * 256 + low;
        } else {
            return SitePassword::unreadable(SiteReasons::unreadablePassword());
        }
        prefixed = true;
    }
    unsigned char filler = 0;
    QByteArray plain;
    if (!in.next(&filler) || !in.skip(filler) || !in.take(length, &plain)) {
        return SitePassword::unreadable(SiteReasons::unreadablePassword());
    }
    SiteText text = SiteText::utf8OrCp932(plain);
    if (prefixed) {
        // The names come first, in the same encoding as the password after them.
        const QString prefix = user + host;
        if (!text.fromCp932) {
            if (!text.text.startsWith(prefix)) {
                return SitePassword::unreadable(SiteReasons::unreadablePassword());
            }
            text = SiteText::unicode(text.text.mid(prefix.size()));
        } else {
            QByteArray prefixBytes;
            if (!Cp932::encode(prefix, &prefixBytes) || !plain.startsWith(prefixBytes)) {
                return SitePassword::unreadable(SiteReasons::unreadablePassword());
            }
            text = SiteText::cp932Bytes(plain.mid(prefixBytes.size()));
        }
    }
    if (text.isEmpty()) {
        return SitePassword::missing(SiteReasons::noPassword());
    }
    return SitePassword::stored(std::move(text));
}

} // namespace tpconf
