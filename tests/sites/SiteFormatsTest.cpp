// The pieces of the three formats one by one (escapes, safe paths, scrambled and
// encrypted passwords, field limits), and bad input of every kind as data, never a crash.
#include "Aes256Cbc.h"
#include "FfftpPassword.h"
#include "FfftpReader.h"
#include "FileZillaSafePath.h"
#include "FixedText.h"
#include "SiteFields.h"
#include "SiteImport.h"
#include "SiteListReader.h"
#include "WinScpPassword.h"
#include "WinScpReader.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tpconf;

namespace {

// WinSCP's scramble of plain bytes, as hex text.
QByteArray Scramble(const QByteArray& plain) {
    QByteArray stored;
    for (char c : plain) {
        // Complementing and then XORing with 0xA3 is the same as XORing with 0x5C, so 'p' (0x70)
        // becomes 0x2C and a second pass gives the byte back. The unsigned cast and the mask keep
        // bytes above 0x7F in the range 0 to 255.
        stored.append(static_cast<char>((~static_cast<unsigned char>(c) & 0xFF) ^ 0xA3));
    }
    return stored.toHex().toUpper();
}

// The values are ints so that 0xFF can be listed without a narrowing error. They are appended one
// at a time, so zero bytes stay in the result, where a plain string literal would end at the first
// one.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

// Evaluates against an empty HostList, so the states and reasons depend on the given bytes alone.
// Without a format the reader has to recognise the content itself.
SiteImport Evaluated(const QByteArray& bytes, std::optional<SiteListFormat> format = {}) {
    SiteList list;
    QString error;
    // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions that
    // return void. The reader's error text is printed when the read fails.
    EXPECT_EQ(SiteListReader::read(bytes, format, &list, &error), SiteListReader::Result::Ok)
        << error.toStdString();
    SiteImport import(std::move(list));
    import.evaluate(HostList());
    return import;
}

} // namespace

TEST(SiteFormats, SafePathsReadByTheirLengthFields) {
    struct Case {
        const char* safePath;
        const char* unixPath; // nullptr: refused
    };
    // After the two leading numbers come pairs of a length and a segment. The length, not the next
    // space, ends the segment, so "8 ORKA GYM" is one name. It counts QString characters, not
    // UTF-8 bytes: the Japanese folder is 7 long, though it takes 21 bytes. "9 ORKA GYM" is
    // refused because only 8 characters are left.
    const std::vector<Case> cases = {
        {"", ""},
        {"1 0", "/"},
        {"1 0 4 home 8 plus-agc", "/home/plus-agc"},
        {"1 0 4 home 8 ORKA GYM", "/home/ORKA GYM"},
        {"1 0 3 a b 1  ", "/a b/ "},
        {"1 0 7 日本語フォルダ", "/日本語フォルダ"},
        {"1 0 4 home 9 ORKA GYM", nullptr}, // length runs past the end
        {"1 0 4 home8 ORKA GYM", nullptr},  // no space after a segment
        {"1 0 0 ", nullptr},                // empty segment
        {"1 0 3 a/b", nullptr},             // a slash inside a segment
        {"3 0 4 home", nullptr},            // not a Unix path
        {"1 3 abc 4 home", nullptr},        // a prefix, which Unix paths do not have
        {"1 0 99999999999999999999 x", nullptr},
        {"x", nullptr},
    };
    for (const Case& c : cases) {
        const auto path = FileZillaSafePath::toUnixPath(QString::fromUtf8(c.safePath));
        // A refused path has no value, while the empty safe path gives an empty string that counts
        // as read. ASSERT ends the whole test at the first mismatch, so later rows are not tried.
        ASSERT_EQ(path.has_value(), c.unixPath != nullptr) << c.safePath;
        if (path) {
            EXPECT_EQ(*path, QString::fromUtf8(c.unixPath)) << c.safePath;
            // And back: every path read here is written the same way.
            QString written;
            // The empty path is left out of the round trip; "/" and longer paths go through it.
            if (!path->isEmpty()) {
                // Comparing with the original text pins the exact spacing and lengths of the
                // written form. The second result, the path that was really written, must equal
                // the path asked for.
                EXPECT_EQ(FileZillaSafePath::fromUnixPath(*path, &written),
                          QString::fromUtf8(c.safePath));
                EXPECT_EQ(written, *path);
            }
        }
    }
}

TEST(SiteFormats, WinScpPasswordsInEveryForm) {
    const QString user = QStringLiteral("taro");
    const QString host = QStringLiteral("h.jp");
    // User name and host name joined without a separator, 8 bytes. The newer forms store them in
    // front of the password, and the length field covers both.
    const QByteArray names = "taroh.jp";
    const QByteArray filler = Bytes({1, 2, 3});
    struct Case {
        const char* what;
        QByteArray hex;
        SitePassword::Kind kind;
        QString text;
    };
    // After 0xFF and 0x00 come the length and the filler count: 10 is 8 bytes of names plus 2 for
    // "pw", and 3 filler bytes are skipped first. With 0x02 the length takes two bytes, high byte
    // first, so 0, 12 means 8 plus 4. Without 0xFF the first byte is itself the length, 5 for
    // "older", and no names are stored. The UTF-8 row has 14 because its two characters take 3
    // bytes each.
    const std::vector<Case> cases = {
        {"one length byte", Scramble(Bytes({0xFF, 0x00, 10, 3}) + filler + names + "pw"),
         SitePassword::Kind::Stored, "pw"},
        {"two length bytes", Scramble(Bytes({0xFF, 0x02, 0, 12, 0}) + names + "pass"),
         SitePassword::Kind::Stored, "pass"},
        {"older form", Scramble(Bytes({5, 3}) + filler + "older"), SitePassword::Kind::Stored,
         "older"},
        {"UTF-8 password", Scramble(Bytes({0xFF, 0x00, 14, 0}) + names + "パス"),
         SitePassword::Kind::Stored, QStringLiteral("パス")},
        {"master password",
         Scramble(Bytes({0xFF, 0x01, 0x10})),
         SitePassword::Kind::Unreadable,
         {}},
        {"other names",
         Scramble(Bytes({0xFF, 0x00, 10, 0}) + "jiroh.jppw"),
         SitePassword::Kind::Unreadable,
         {}},
        {"length past the end",
         Scramble(Bytes({0xFF, 0x00, 40, 0}) + names),
         SitePassword::Kind::Unreadable,
         {}},
        {"filler past the end",
         Scramble(Bytes({5, 200}) + "older"),
         SitePassword::Kind::Unreadable,
         {}},
        {"cut hex",
         Scramble(Bytes({5, 0}) + "older").chopped(1),
         SitePassword::Kind::Unreadable,
         {}},
        {"not hex", "A3ZZ", SitePassword::Kind::Unreadable, {}},
        {"unknown flag",
         Scramble(Bytes({0xFF, 0x07, 1, 0, 'x'})),
         SitePassword::Kind::Unreadable,
         {}},
        {"empty", "", SitePassword::Kind::Missing, {}},
    };
    for (const Case& c : cases) {
        const SitePassword p = WinScpPassword::read(c.hex, user, host);
        EXPECT_EQ(p.kind, c.kind) << c.what;
        // The unreadable and missing rows expect an empty text, so a half-decoded password must
        // not be handed on beside the failed kind.
        EXPECT_EQ(p.text.text, c.text) << c.what;
    }

    // With a master password set in the configuration no stored password is read.
    SiteImport import = Evaluated("[Configuration\\Security]\nUseMasterPassword=1\n"
                                  "[Sessions\\s]\nHostName=h.jp\nUserName=taro\nFSProtocol=5\n"
                                  "PortNumber=21\nPassword=" +
                                  cases[0].hex + "\n");
    // The same hex reads as Stored in the loop above, so only the UseMasterPassword line can cause
    // this reason. FTP and port 21 are set so that neither the protocol nor the port is reported
    // instead.
    EXPECT_EQ(import.candidates()[0].reason,
              QStringLiteral("パスワードが WinSCP のマスターパスワードで暗号化されています"));
}

TEST(SiteFormats, TheSystemsCipherIsAes256Cbc) {
    // NIST SP 800-38A, F.2.5 and F.2.6: the first two blocks of CBC-AES256.
    const QByteArray key =
        QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain =
        QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    // Two blocks are needed to check the chaining, since the second block's result depends on the
    // first block's ciphertext. 32 bytes in must give exactly 32 bytes out, so a padding block
    // added by the cipher would fail the comparison.
    const QByteArray cipher =
        QByteArray::fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    QByteArray out;
    ASSERT_TRUE(Aes256Cbc::encrypt(key, iv, plain, &out));
    EXPECT_EQ(out.toHex(), cipher.toHex());
    // The output buffer still holds the ciphertext here, so decrypt has to replace the old content
    // and not append to it.
    ASSERT_TRUE(Aes256Cbc::decrypt(key, iv, cipher, &out));
    EXPECT_EQ(out.toHex(), plain.toHex());
    // Only whole blocks, and only a key and an IV of the right size.
    QByteArray untouched("untouched");
    // The three refused calls pass 31 bytes of data, a 31-byte key and a 15-byte IV in turn. They
    // share one output, and the check after them shows that a refused call does not write to it.
    EXPECT_FALSE(Aes256Cbc::decrypt(key, iv, cipher.chopped(1), &untouched));
    EXPECT_FALSE(Aes256Cbc::decrypt(key.chopped(1), iv, cipher, &untouched));
    EXPECT_FALSE(Aes256Cbc::decrypt(key, iv.chopped(1), cipher, &untouched));
    EXPECT_EQ(untouched, QByteArray("untouched"));
}

TEST(SiteFormats, FfftpPasswordsDecryptOnlyWithTheirKey) {
    // Encrypt the way FFFTP does: NUL-padded blocks, no PKCS#7.
    auto encrypt = [](const QByteArray& password, const QByteArray& master) {
        const QByteArray key = FfftpPassword::key(master);
        // A fixed IV makes the stored text the same on every run, so the cut and shortened
        // variants below are predictable.
        const QByteArray iv(16, '\x5A');
        QByteArray plain = password;
        // Adds 1 to 16 NULs, so at least one NUL follows the password. A 2-byte password gets 14,
        // and the 16-byte one used below gets a whole extra block, making 32 bytes.
        plain.append(QByteArray(16 - password.size() % 16, '\0'));
        QByteArray cipher;
        EXPECT_TRUE(Aes256Cbc::encrypt(key, iv, plain, &cipher));
        // The layout is "0C", 32 hex digits of IV, a colon, then the cipher in hex. For the
        // 16-byte password that makes 2 + 32 + 1 + 64 = 99 characters.
        return "0C" + iv.toHex() + ":" + cipher.toHex();
    };
    // The password fills exactly one block, the edge case where no NUL falls inside its last block
    // and the end has to be found in the padding block after it.
    const QByteArray stored = encrypt("sixteen-byte-pw!", "mp");
    // Parsing needs no master password: it only splits the text into IV and cipher. The kind stays
    // FfftpEncrypted until decrypt is called with a key.
    const SitePassword p = FfftpPassword::parse(stored);
    ASSERT_EQ(p.kind, SitePassword::Kind::FfftpEncrypted);
    SiteText text;
    EXPECT_TRUE(FfftpPassword::decrypt(FfftpPassword::key("mp"), p.iv, p.cipher, true, &text));
    EXPECT_EQ(text.text, QStringLiteral("sixteen-byte-pw!"));
    // The master password differs only in case, so the derived key must depend on case, and a
    // wrong key must be reported as a failure and not as garbled text.
    EXPECT_FALSE(FfftpPassword::decrypt(FfftpPassword::key("MP"), p.iv, p.cipher, true, &text));

    struct Case {
        QByteArray stored;
        SitePassword::Kind kind;
    };
    // Dropping one digit leaves 63, an odd number, and dropping two leaves 31 whole bytes, which
    // is not a multiple of 16. Taking the text from position 4 removes "0C" and two IV digits, so
    // the IV has 15 bytes once the prefix is put back. An empty value means no password is stored,
    // which is kept apart from one that cannot be read.
    const std::vector<Case> cases = {
        {stored.chopped(1), SitePassword::Kind::Unreadable},    // cut hex
        {stored.chopped(2), SitePassword::Kind::Unreadable},    // not whole blocks
        {"0C" + stored.mid(4), SitePassword::Kind::Unreadable}, // short IV
        {"0C00112233", SitePassword::Kind::Unreadable},         // no colon
        {"0Aabc", SitePassword::Kind::Unreadable},              // older scramble
        {"0B123", SitePassword::Kind::Unreadable},
        {"Qwerty", SitePassword::Kind::Unreadable},
        {"", SitePassword::Kind::Missing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FfftpPassword::parse(c.stored).kind, c.kind) << c.stored.toStdString();
    }
}

TEST(SiteFormats, TextsFitTheirFieldsInCp932BytesOrSayWhy) {
    struct Case {
        SiteText text;
        std::size_t capacity;
        bool secret;
        FieldStore fit;
        const char* reason;
    };
    // The capacity is inclusive and counts CP932 bytes: 79 letters fit in 79, but 40 kana at 2
    // bytes each make 80 and do not. The reason names the first character that fails, treats a
    // surrogate pair as one character, and shows NUL as U+0000. For secret texts it gives neither
    // the character nor the actual length, so nothing of a password reaches a message. Raw CP932
    // bytes are measured as they are, and a lead byte with nothing after it is refused.
    const std::vector<Case> cases = {
        {SiteText::unicode(QString(79, 'a')), 79, false, FieldStore::Stored, ""},
        {SiteText::unicode(QString(80, 'a')), 79, false, FieldStore::TooLong,
         "名称が長すぎます（80 バイト、79 バイトまで）"},
        {SiteText::unicode(QString(40, QChar(0x3042))), 79, false, FieldStore::TooLong,
         "名称が長すぎます（80 バイト、79 バイトまで）"},
        {SiteText::unicode(QStringLiteral("a\U0001F600b")), 79, false, FieldStore::NotCp932,
         "名称に Shift-JIS で表せない文字「\U0001F600」があります"},
        {SiteText::unicode(QStringLiteral("\u00E9t\u00E9")), 79, false, FieldStore::NotCp932,
         "名称に Shift-JIS で表せない文字「\u00E9」があります"},
        {SiteText::unicode(QString(QChar(0))), 79, false, FieldStore::NotCp932,
         "名称に Shift-JIS で表せない文字 U+0000 があります"},
        {SiteText::unicode(QStringLiteral("\U0001F600")), 15, true, FieldStore::NotCp932,
         "名称に Shift-JIS で表せない文字があります"},
        {SiteText::unicode(QString(16, 'p')), 15, true, FieldStore::TooLong,
         "名称が長すぎます（15 バイトまで）"},
        {SiteText::cp932Bytes("\x83\x65\x83\x58\x83\x67"), 6, false, FieldStore::Stored, ""},
        {SiteText::cp932Bytes("\x83\x65\x83\x58\x83\x67"), 5, false, FieldStore::TooLong,
         "名称が長すぎます（6 バイト、5 バイトまで）"},
        {SiteText::cp932Bytes("ab\x83"), 79, true, FieldStore::NotCp932,
         "名称に Shift-JIS として読めないバイトがあります"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        QString reason;
        EXPECT_EQ(
            SiteFields::fit(c.text, c.capacity, QStringLiteral("名称"), c.secret, &bytes, &reason),
            c.fit)
            << c.text.text.toStdString();
        // Also checks that a text that fits leaves the reason empty.
        EXPECT_EQ(reason, QString::fromUtf8(c.reason)) << c.text.text.toStdString();
    }
}

TEST(SiteFormats, EscapesAreUndoneOrRefused) {
    struct Case {
        bool winScp;
        QByteArray escaped;
        std::optional<QByteArray> bytes; // nothing: refused
    };
    // WinSCP rows use % and two hex digits in either case; FFFTP rows use a doubled backslash, or
    // a backslash and two hex digits. An escape that is cut short or has a non-hex digit refuses
    // the whole value. The row with \00 gives its length of 3 explicitly, because the expected
    // bytes contain a NUL that would otherwise end them.
    const std::vector<Case> cases = {
        {true, "a%20b%5C%25", QByteArray("a b\\%")},
        {true, "%e3%81%82", QByteArray("\xE3\x81\x82")},
        {true, "50%", std::nullopt},
        {true, "%2", std::nullopt},
        {true, "%G0", std::nullopt},
        {false, "C:\\\\dir\\82\\A0", QByteArray("C:\\dir\x82\xA0")},
        {false, "a\\00b", QByteArray("a\0b", 3)},
        {false, "end\\", std::nullopt},
        {false, "\\8", std::nullopt},
        {false, "\\zz", std::nullopt},
    };
    for (const Case& c : cases) {
        QByteArray out;
        const bool ok = c.winScp ? WinScpReader::unescape(c.escaped, &out)
                                 : FfftpReader::unescape(c.escaped, &out);
        ASSERT_EQ(ok, c.bytes.has_value()) << c.escaped.toStdString();
        // The output is compared only after success; what a refused call leaves in it is not
        // checked.
        if (ok) {
            EXPECT_EQ(out, *c.bytes) << c.escaped.toStdString();
        }
    }
}

TEST(SiteFormats, DefaultsComeFromTheFileThenFromTheProgram) {
    // WinSCP without Default Settings: its own defaults are SFTP, on the protocol's usual port.
    SiteImport winScp = Evaluated("[Sessions\\bare]\nHostName=h\nUserName=u\nPasswordPlain=p\n"
                                  "[Sessions\\ftp]\nHostName=h2\nFSProtocol=5\nUserName=u\n"
                                  "PasswordPlain=p\n"
                                  "[Sessions\\ftp21]\nHostName=h\nFSProtocol=5\nPortNumber=21\n"
                                  "UserName=u\nPasswordPlain=p\n");
    // The candidates stay in file order. The first has no FSProtocol and falls back to SFTP, while
    // the second names FTP without a port and must get 21, just like the third, which writes it
    // out.
    EXPECT_EQ(winScp.candidates()[0].reason, QStringLiteral("FTP のサイトではありません（SFTP）"));
    EXPECT_EQ(winScp.candidates()[1].state, SiteCandidate::State::Importable);
    EXPECT_EQ(winScp.candidates()[2].state, SiteCandidate::State::Importable);

    // FFFTP: a key a host leaves out comes from DefaultHost, then port 21.
    SiteImport ffftp = Evaluated("[FFFTP]\nVersion=1990\n[FFFTP\\Options]\nSetNum=2\n"
                                 "[FFFTP\\Options\\DefaultHost]\nUserName=dflt\nAnonymous=1\n"
                                 "[FFFTP\\Options\\Host0]\nHostName=a\nHostAdrs=a.jp\n"
                                 "[FFFTP\\Options\\Host1]\nHostName=b\nHostAdrs=b.jp\n"
                                 "Anonymous=0\nPort=990\n");
    const HostList hosts = ffftp.importableRecords();
    // Only Host0 is left, as Host1 sets port 990 itself. The assertion also guards the index
    // below.
    ASSERT_EQ(hosts.count(), 1);
    // Host0 has no Anonymous key and takes the 1 from DefaultHost, which wins over the inherited
    // user name "dflt". Host1 shows the opposite: its own keys override the defaults.
    EXPECT_EQ(FieldText(hosts[0].UserID), "anonymous");
    EXPECT_EQ(ffftp.candidates()[1].reason,
              QStringLiteral("ポートが 990 です（取り込めるのは 21 だけです）"));
}

TEST(SiteFormats, BadInputIsRefusedOrLeftOutNeverACrash) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<SiteListFormat> format;
        const char* errorStarts; // nullptr: read, with the sites it holds
    };
    const QByteArray fz = "<?xml version=\"1.0\"?><FileZilla3><Servers>";
    // An empty format leaves detection to the reader; a given one must match the content or the
    // file is refused. The NUL row passes its length, 54, because the literal would otherwise end
    // at the NUL. The huge SetNum announces 2147483647 hosts but has no Host section, so the read
    // must still finish and find nothing to import.
    const std::vector<Case> cases = {
        {"damaged XML", fz + "<Server><Host>h</Servers>", std::nullopt, "XML として読めません"},
        {"cut XML", fz + "<Server><Host>h", std::nullopt, "XML として読めません"},
        {"other root", "<?xml version=\"1.0\"?><FileZilla2/>", SiteListFormat::FileZilla,
         "FileZilla のサイトマネージャーのファイル"},
        {"nothing known", "hello", std::nullopt, "FileZilla・WinSCP・FFFTP のどのサイトリスト"},
        {"empty", "", std::nullopt, "FileZilla・WinSCP・FFFTP のどのサイトリスト"},
        {"WinSCP asked, FFFTP given", "[FFFTP]\nVersion=1990\n", SiteListFormat::WinScp,
         "WinSCP の設定ファイル"},
        {"FFFTP asked, XML given", fz + "</Servers></FileZilla3>", SiteListFormat::Ffftp,
         "FFFTP の設定ファイル"},
        {"encrypted FFFTP", "[FFFTP]\nVersion=1990\nEncryptAll=1\n", std::nullopt,
         "ファイル全体が暗号化されているため読めません"},
        {"deep folders",
         fz + QByteArray("<Folder>f").repeated(150) + QByteArray("</Folder>").repeated(150) +
             "</Servers></FileZilla3>",
         std::nullopt, "フォルダーの入れ子が深すぎます"},
        {"deep groups",
         [] {
             QByteArray ini = "[FFFTP]\nVersion=1990\n[FFFTP\\Options]\nSetNum=200\n";
             for (int i = 0; i < 200; ++i) {
                 // Set grows by one with each host, from 0x8000 to 0x80C7, so each group lies one
                 // level below the one before it and the 200 of them form a single chain.
                 ini += "[FFFTP\\Options\\Host" + QByteArray::number(i) +
                        "]\nSet=" + QByteArray::number(0x8000 + i) + "\nHostName=g\n";
             }
             return ini;
         }(),
         std::nullopt, "グループの入れ子が深すぎます"},
        {"huge SetNum", "[FFFTP]\n[FFFTP\\Options]\nSetNum=2147483647\n", std::nullopt, nullptr},
        {"section of 10,000 % escapes",
         "[Sessions\\" + QByteArray("%25").repeated(10000) + "]\nHostName=h\n", std::nullopt,
         nullptr},
        {"section of 10,000 bare %", "[Sessions\\" + QByteArray(10000, '%') + "]\n", std::nullopt,
         nullptr},
        {"a NUL in a value",
         QByteArray("[Sessions\\a]\nHostName=h\0st\nUserName=u\nPasswordPlain=p\n", 54),
         std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SiteList list;
        QString error;
        const auto result = SiteListReader::read(c.bytes, c.format, &list, &error);
        // Only the start of the message is compared, so its ending can change without breaking the
        // row.
        if (c.errorStarts) {
            EXPECT_EQ(result, SiteListReader::Result::Refused) << c.what;
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.errorStarts)))
                << c.what << ": " << error.toStdString();
        } else {
            EXPECT_EQ(result, SiteListReader::Result::Ok) << c.what << ": " << error.toStdString();
            SiteImport import(std::move(list));
            import.evaluate(HostList());
            // Success here means only that the file was read: the sites it holds may be listed,
            // but none may be importable.
            EXPECT_EQ(import.count(SiteCandidate::State::Importable), 0) << c.what;
        }
    }
}

TEST(SiteFormats, AFiftyMegabyteSiteNameIsTooLongNotAnOutage) {
    // 50 * 1024 * 1024 is 52428800, and 'n' takes one byte in CP932, so the reason below must show
    // exactly this number.
    const QByteArray name(50 * 1024 * 1024, 'n');
    SiteImport import =
        Evaluated("<?xml version=\"1.0\"?><FileZilla3><Servers><Server><Host>h</Host><User>u</User>"
                  "<Pass>p</Pass><Name>" +
                  name + "</Name></Server></Servers></FileZilla3>");
    // The site is kept as a candidate with a reason, not dropped. The reason gives the length and
    // does not quote the name.
    ASSERT_EQ(import.candidates().size(), 1u);
    EXPECT_EQ(import.candidates()[0].reason,
              QStringLiteral("名称が長すぎます（52428800 バイト、79 バイトまで）"));
}

TEST(SiteFormats, FormatIsRecognisedFromTheContent) {
    struct Case {
        QByteArray bytes;
        std::optional<SiteListFormat> format;
    };
    // A byte order mark, blank lines and comments before the first element or section are skipped.
    // For XML the root element's name decides, so a valid declaration with another root gives no
    // format. For INI text the section name decides, without regard to case, as "[ffftp\options]"
    // shows.
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c --><FileZilla3/>", SiteListFormat::FileZilla},
        {"\n  <FileZilla3/>", SiteListFormat::FileZilla},
        {"<?xml version=\"1.0\"?><Other/>", std::nullopt},
        {"; WinSCP\r\n[Configuration\\Interface]\r\n", SiteListFormat::WinScp},
        {"[Sessions\\x]\n", SiteListFormat::WinScp},
        {"# comment\r\n[FFFTP]\r\nVersion=1990\r\n", SiteListFormat::Ffftp},
        {"[ffftp\\options]\n", SiteListFormat::Ffftp},
        {"[Other]\nkey=value\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectSiteListFormat(c.bytes), c.format) << c.bytes.toStdString();
    }
}
