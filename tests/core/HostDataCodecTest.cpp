/*
 * Pins the binary form of a host list, from single bytes to the largest image. An image is eight
 * key characters, a host count byte, and for each host a 714-byte block followed by a counted list
 * of target files and a counted list of extensions; the 9 and 714 in the offsets below come from
 * this. Encode and DecodeError wrap the codec so that each use also checks its error reporting.
 * Reading is tested against validate and writing against check, since each pair must agree on what
 * is refused.
 */
#include "HostDataCodec.h"
#include "FixedText.h"
#include "HostRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace tpconf;

namespace {

const ScrambleKey kKey = ScrambleKey::FromDraws(0x1234, 0x5678); // "12345678", key byte 0x08

std::string Encode(const HostList& hosts, const ScrambleKey& key = kKey) {
    std::string bytes;
    HostDataError error;
    EXPECT_TRUE(HostDataCodec::encode(hosts, key, &bytes, &error)) << error.message();
    return bytes;
}

// The check without records must refuse exactly what decoding refuses, in the same words.
HostDataError DecodeError(const std::string& bytes) {
    HostList hosts;
    HostDataError error;
    EXPECT_FALSE(HostDataCodec::decode(bytes, hosts, &error));
    EXPECT_EQ(hosts.count(), 0) << "nothing half-read reaches the caller";
    HostDataError checked;
    // No counts are asked for, because only the verdict matters; kind, offset and message are then
    // compared with those from decoding.
    EXPECT_FALSE(HostDataCodec::validate(bytes.data(), bytes.size(), nullptr, &checked));
    EXPECT_EQ(checked.kind, error.kind);
    EXPECT_EQ(checked.offset, error.offset);
    EXPECT_EQ(checked.message(), error.message());
    return error;
}

// The field has room for more than the 255 bytes that a one-byte length can state. A 256-byte name
// is therefore stored without complaint here and is refused only when encoding.
std::unique_ptr<FileEntry> File(const std::string& name, std::uint8_t followLinks) {
    auto entry = std::make_unique<FileEntry>();
    EXPECT_TRUE(StoreText(entry->FileName, name));
    entry->FollowLinks = followLinks;
    return entry;
}

// Names of up to 95 bytes are used with this helper. A name that fills the field without a NUL has
// to be written into the entry directly, as the writer test does.
std::unique_ptr<ExtEntry> Ext(const std::string& name, std::uint8_t binary, std::uint8_t convOff) {
    auto entry = std::make_unique<ExtEntry>();
    EXPECT_TRUE(StoreText(entry->ExtName, name));
    entry->Binary = binary;
    entry->ConvOff = convOff;
    return entry;
}

// A host with every field set and both lists filled.
std::unique_ptr<HostRecord> FullHost(int files, int exts) {
    auto host = std::make_unique<HostRecord>();
    StoreText(host->Name, "\x83\x65\x83\x58\x83\x67 host"); // CP932 bytes are taken as they are
    StoreText(host->Host, "ftp.example.jp");
    StoreText(host->UserID, "user");
    StoreText(host->Password, "pa55word");
    StoreText(host->InitDirectry, "/pub");
    host->AutoOpen = 1;
    StoreText(host->LocalDirectry, "C:\\Tidepull\\ReciveFiles");
    host->TransMode = 1;
    for (int i = 0; i < files; ++i) {
        host->Files.append(File("file" + std::to_string(i) + ".lzh", i % 2));
    }
    for (int i = 0; i < exts; ++i) {
        // Name lengths run from 0 to 95 and start over, which covers the empty and the longest
        // name once there are 96 entries. The flags go through all four pairs: entries 0 to 3 get
        // 0/0, 1/0, 0/1 and 1/1.
        host->Exts.append(
            Ext(std::string(static_cast<std::size_t>(i % 96), 'e'), i % 2, (i / 2) % 2));
    }
    return host;
}

// Blocks are compared as raw memory because they are stored whole. Entries are compared as text
// and flags, since the bytes behind an entry's NUL are not written to the image and cannot come
// back.
void ExpectSameHosts(const HostList& a, const HostList& b) {
    ASSERT_EQ(a.count(), b.count());
    for (int h = 0; h < a.count(); ++h) {
        EXPECT_EQ(std::memcmp(&a[h].block(), &b[h].block(), sizeof(HostBlock)), 0) << "host " << h;
        ASSERT_EQ(a[h].Files.count(), b[h].Files.count());
        for (int i = 0; i < a[h].Files.count(); ++i) {
            EXPECT_EQ(FieldText(a[h].Files[i].FileName), FieldText(b[h].Files[i].FileName));
            EXPECT_EQ(a[h].Files[i].FollowLinks, b[h].Files[i].FollowLinks);
        }
        ASSERT_EQ(a[h].Exts.count(), b[h].Exts.count());
        for (int i = 0; i < a[h].Exts.count(); ++i) {
            EXPECT_EQ(FieldText(a[h].Exts[i].ExtName), FieldText(b[h].Exts[i].ExtName));
            EXPECT_EQ(a[h].Exts[i].Binary, b[h].Exts[i].Binary);
            EXPECT_EQ(a[h].Exts[i].ConvOff, b[h].Exts[i].ConvOff);
        }
    }
}

} // namespace

TEST(HostDataCodec, SizesOfSmallCollections) {
    HostList empty;
    // Eight key characters and a zero host count: the smallest complete image is 9 bytes.
    EXPECT_EQ(Encode(empty), "12345678" + std::string(1, '\0'));

    HostList bare;
    bare.append(std::make_unique<HostRecord>());
    const std::string bareBytes = Encode(bare);
    // A host without entries takes 716 bytes: the 714-byte block and one count byte for each of
    // the two lists.
    EXPECT_EQ(bareBytes.size(), 9u + 716u);
    EXPECT_EQ(bareBytes.substr(9 + 714), std::string(2, '\0')) << "two zero counts";

    HostList one;
    one.append(NewHostRecord());
    // The first 725 bytes are the same as for a bare host. The other 129 are the 21 default
    // extensions: 3 bytes each for two flags and a length, 63 in all, and 66 bytes of names.
    EXPECT_EQ(Encode(one).size(), 854u);
}

TEST(HostDataCodec, DefaultTxtEntryIsSixBytes) {
    HostList one;
    one.append(NewHostRecord());
    const std::string bytes = Encode(one);
    // After the header and the block comes the file count, which is one byte with no files behind
    // it, so the extension count is at offset 724.
    const std::size_t extCount = 9 + 714 + 1;
    EXPECT_EQ(static_cast<unsigned char>(bytes[extCount]), 21);
    // An extension is stored as its two flags in ASCII digits, Binary first and then ConvOff,
    // followed by the name's length and the name without a NUL.
    EXPECT_EQ(bytes.substr(extCount + 1, 6), std::string("\x30\x31\x03txt"));
}

TEST(HostDataCodec, WritesTheLayoutByteForByte) {
    HostList hosts;
    auto host = std::make_unique<HostRecord>();
    StoreText(host->Name, "a");
    StoreText(host->Password, "pw");
    host->AutoOpen = 1;
    host->TransMode = 1;
    host->Files.append(File("f.txt", 1));
    host->Files.append(File("", 0));
    host->Exts.append(Ext("c", 1, 0));
    // What an earlier, longer name left behind its NUL is not part of the name.
    std::memset(host->Files[0].FileName + 6, 'x', sizeof(FileEntry::FileName) - 6);
    std::memset(host->Exts[0].ExtName + 2, 'y', sizeof(ExtEntry::ExtName) - 2);
    hosts.append(std::move(host));

    std::string block(714, '\0');
    block[0] = 'a';
    // Only the characters of the password are combined with the key byte. The NUL and the bytes
    // after it stay zero, as in the rest of the block.
    block[176] = static_cast<char>('p' ^ 0x08);
    block[177] = static_cast<char>('w' ^ 0x08);
    block[452] = 1;
    block[713] = 1;
    // Explicit lengths are needed because the file part ends in a zero byte, the length of the
    // empty name, which a plain literal would lose. The literals are split after \x05 and \x01
    // because a hex escape would otherwise swallow the f or c that follows.
    const std::string expected = std::string("12345678\x01", 9) + block +
                                 std::string("\x02"
                                             "\x31\x05"
                                             "f.txt"
                                             "\x30\x00",
                                             10) +
                                 std::string("\x01"
                                             "\x31\x30\x01"
                                             "c",
                                             5);
    EXPECT_EQ(Encode(hosts), expected);
    EXPECT_EQ(FieldText(hosts[0].Password), "pw") << "the record keeps its password as typed";
}

TEST(HostDataCodec, FifteenBytePasswordEndsAtBlockOffset191) {
    HostList hosts;
    auto host = std::make_unique<HostRecord>();
    // Fifteen characters are the most that fit beside the NUL: the field covers block offsets 176
    // to 191, and the last byte must stay a plain zero, not the key byte.
    StoreText(host->Password, "123456789012345");
    hosts.append(std::move(host));
    const std::string bytes = Encode(hosts);
    EXPECT_EQ(bytes[9 + 191], '\0');
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(bytes[9 + 176 + static_cast<std::size_t>(i)],
                  static_cast<char>("123456789012345"[i] ^ 0x08));
    }
}

TEST(HostDataCodec, RoundTripKeepsEverything) {
    HostList hosts;
    // A count of 200 does not fit a signed char, so a reader that forgets to treat the count byte
    // as unsigned fails here.
    hosts.append(FullHost(200, 200));
    hosts.append(NewHostRecord());
    hosts.append(std::make_unique<HostRecord>());
    // Bytes after a text's NUL are taken and given back as held.
    hosts[2].Name[50] = 'x';
    hosts[2].Password[10] = 'y';

    HostList read;
    HostDataError error;
    const std::string bytes = Encode(hosts);
    ASSERT_TRUE(HostDataCodec::decode(bytes, read, &error)) << error.message();
    ASSERT_EQ(read[0].Files.count(), 200);
    ASSERT_EQ(read[0].Exts.count(), 200);
    ExpectSameHosts(hosts, read);

    HostDataCounts counts;
    ASSERT_TRUE(HostDataCodec::validate(bytes.data(), bytes.size(), &counts, &error));
    EXPECT_EQ(counts.hosts, 3);
    EXPECT_EQ(counts.files, 200);
    // The 21 come from the default table of the second host; the third host is bare and adds
    // nothing.
    EXPECT_EQ(counts.exts, 200 + 21);
}

TEST(HostDataCodec, ReadingIgnoresTrailingBytesAndTakesOddDigitsAsOne) {
    HostList hosts;
    auto host = std::make_unique<HostRecord>();
    host->Files.append(File("a", 0));
    host->Exts.append(Ext("b", 0, 0));
    hosts.append(std::move(host));
    std::string bytes = Encode(hosts);
    const std::size_t fileDigit = 9 + 714 + 1;
    // The file entry takes 3 bytes, namely flag, length and "a", and the extension count takes one
    // more, so the two flags start at offset 728.
    const std::size_t extDigits = fileDigit + 3 + 1;
    // A written flag is 0x30 or 0x31. Both 0x32 and 0x00 are expected to read as 1, so a reader
    // must compare with 0x30 and not test the low bit or look for nonzero.
    bytes[fileDigit] = 0x32;
    bytes[extDigits] = 0x00;
    bytes[extDigits + 1] = 0x31;
    bytes += "trailing garbage";

    HostList read;
    // The error pointer may be null when the caller does not want the details.
    ASSERT_TRUE(HostDataCodec::decode(bytes, read, nullptr));
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read[0].Files[0].FollowLinks, 1);
    EXPECT_EQ(read[0].Exts[0].Binary, 1);
    EXPECT_EQ(read[0].Exts[0].ConvOff, 1);
    EXPECT_EQ(FieldText(read[0].Exts[0].ExtName), "b");
}

TEST(HostDataCodec, EveryCutShortImageIsRefusedWhole) {
    HostList hosts;
    hosts.append(FullHost(3, 3));
    hosts.append(NewHostRecord());
    const std::string bytes = Encode(hosts);
    // Every proper prefix is tried, from no bytes at all to one byte short, so a cut inside the
    // key, a block, a count or an entry is covered.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const HostDataError error = DecodeError(bytes.substr(0, size));
        EXPECT_EQ(error.kind, HostDataError::Kind::CutShort) << size;
        // The reported offset is where the unfinished item starts, so it may equal the cut length
        // but cannot lie beyond it.
        EXPECT_LE(error.offset, size);
    }
}

TEST(HostDataCodec, DamageNamesTheOffsetAndWhatWasExpected) {
    HostList hosts;
    auto host = std::make_unique<HostRecord>();
    host->Files.append(File("a", 0));
    host->Files.append(File("b", 0));
    hosts.append(std::move(host));
    const std::string good = Encode(hosts);
    const std::size_t fileCount = 9 + 714;

    struct Case {
        const char* name;
        std::string bytes;
        HostDataError::Kind kind;
        std::size_t offset;
        const char* whatContains;
    };
    // The count becomes 5 with only two files present. They take 3 bytes each, so the third would
    // start at fileCount + 7. One byte is left there, the old extension count, and the entry is
    // reported from its start.
    std::string countPastEnd = good.substr(0, fileCount) + '\x05' + good.substr(fileCount + 1);
    // The last byte, an extension count of 0, becomes 1, and an entry with length 0x60, or 96,
    // follows. The count is at size - 1 and the flags at size and size + 1, so the error points at
    // the length byte at size + 2.
    std::string longExt =
        good.substr(0, good.size() - 1) + '\x01' + "\x30\x30\x60" + std::string(96, 'e');
    std::string noNul = good;
    // This fills all 16 bytes of the user ID at block offset 160, right up to the password field,
    // so no NUL is left inside it.
    std::memset(&noNul[9 + 160], 'u', 16);
    std::string hostCountPastEnd = good;
    // Byte 8 is the host count. The second host would start exactly where the image ends, so the
    // offset equals the size.
    hostCountPastEnd[8] = 2;
    const std::vector<Case> cases = {
        {"count past end", countPastEnd, HostDataError::Kind::CutShort, fileCount + 7,
         "対象ファイル 3 件目（全 5 件）"},
        {"host count past end", hostCountPastEnd, HostDataError::Kind::CutShort, good.size(),
         "ホスト 2 件目（全 2 件）"},
        {"extension name over 95 bytes", longExt, HostDataError::Kind::ExtNameTooLong,
         good.size() + 2, "拡張子 1 件目"},
        {"text without NUL", noNul, HostDataError::Kind::TextWithoutNul, 9 + 160, "ユーザーID"},
        {"key cut short", "1234", HostDataError::Kind::CutShort, 0, "スクランブルキー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostDataError error = DecodeError(c.bytes);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_NE(error.what.find(c.whatContains), std::string::npos) << error.what;
        EXPECT_NE(error.message().find("バイト位置 " + std::to_string(c.offset)), std::string::npos)
            << error.message();
    }
}

TEST(HostDataCodec, WriterRefusesWhatTheFileCannotHold) {
    struct Case {
        const char* name;
        void (*damage)(HostList&);
        HostDataError::Kind kind;
        const char* whatContains;
    };
    // Each entry spoils a list that holds one bare host. The counts and the file name length are
    // single bytes, so 256 is the first value that does not fit. A password byte equal to the key
    // byte clashes because 0x08 ^ 0x08 is 0, which would read back as the end of the password.
    const std::vector<Case> cases = {
        {"256 hosts",
         [](HostList& h) {
             while (h.count() < 256) {
                 h.append(std::make_unique<HostRecord>());
             }
         },
         HostDataError::Kind::TooManyItems, "ホスト"},
        {"256 target files",
         [](HostList& h) {
             while (h[0].Files.count() < 256) {
                 h[0].Files.append(File("f", 0));
             }
         },
         HostDataError::Kind::TooManyItems, "対象ファイル"},
        {"256 extensions",
         [](HostList& h) {
             while (h[0].Exts.count() < 256) {
                 h[0].Exts.append(Ext("e", 0, 0));
             }
         },
         HostDataError::Kind::TooManyItems, "拡張子"},
        {"file name of 256 bytes",
         [](HostList& h) { h[0].Files.append(File(std::string(256, 'f'), 0)); },
         HostDataError::Kind::TextTooLong, "対象ファイル 1 件目"},
        {"extension name without NUL",
         [](HostList& h) {
             h[0].Exts.append(Ext("e", 0, 0));
             // StoreText would keep a NUL, so the field is overwritten directly, including its
             // last byte.
             std::memset(h[0].Exts[0].ExtName, 'e', sizeof(ExtEntry::ExtName));
         },
         HostDataError::Kind::TextTooLong, "拡張子 1 件目"},
        {"host name without NUL",
         [](HostList& h) { std::memset(h[0].Host, 'h', sizeof(HostBlock::Host)); },
         HostDataError::Kind::TextTooLong, "ホスト名"},
        {"password byte equal to the key byte",
         [](HostList& h) { StoreText(h[0].Password, "a\x08"); }, HostDataError::Kind::KeyClash,
         "パスワード"},
        {"a list's length is looked at before the names in it",
         [](HostList& h) {
             // Two things are wrong at once here, the file name and the number of extensions. The
             // expected error is the one about the count, which fixes the order of the checks.
             h[0].Files.append(File(std::string(256, 'f'), 0));
             while (h[0].Exts.count() < 256) {
                 h[0].Exts.append(Ext("e", 0, 0));
             }
         },
         HostDataError::Kind::TooManyItems, "拡張子"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostList hosts;
        hosts.append(std::make_unique<HostRecord>());
        c.damage(hosts);
        // The marker shows that a refused encoding leaves the caller's buffer as it was.
        std::string bytes = "untouched";
        HostDataError error;
        EXPECT_FALSE(HostDataCodec::encode(hosts, kKey, &bytes, &error));
        EXPECT_EQ(bytes, "untouched");
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_NE(error.what.find(c.whatContains), std::string::npos) << error.what;
        EXPECT_FALSE(error.message().empty());
        // A save checks first and writes afterwards: the check must refuse alike.
        HostDataError checked;
        EXPECT_FALSE(HostDataCodec::check(hosts, kKey, &checked));
        EXPECT_EQ(checked.message(), error.message());
    }
}

TEST(HostDataCodec, LargestImageHasTheAdvertisedSize) {
    HostList hosts;
    for (int h = 0; h < 255; ++h) {
        // A plain record has empty lists; the 21 default extensions of NewHostRecord would push
        // the table past 255.
        auto host = std::make_unique<HostRecord>();
        for (int i = 0; i < 255; ++i) {
            host->Files.append(File(std::string(255, 'f'), 1));
            host->Exts.append(Ext(std::string(95, 'e'), 1, 1));
        }
        hosts.append(std::move(host));
    }
    const std::string image = Encode(hosts);
    // Each file takes 2 + 255 bytes and each extension 3 + 95, so a host takes 716 + 255 * 257 +
    // 255 * 98 = 91241 bytes. With 255 hosts and the 9-byte header that makes 23266464.
    EXPECT_EQ(image.size(), HostDataCodec::kMaxEncodedSize);
    EXPECT_EQ(HostDataCodec::encodedSizeBound(hosts), HostDataCodec::kMaxEncodedSize + 1);

    // In pieces, the same bytes; a writer that gives up stops the encoding there.
    ASSERT_TRUE(HostDataCodec::check(hosts, kKey, nullptr));
    std::string pieced;
    int pieces = 0;
    EXPECT_TRUE(HostDataCodec::encodePieces(hosts, kKey, [&](const char* data, std::size_t size) {
        pieced.append(data, size);
        ++pieces;
        return true;
    }));
    EXPECT_GT(pieces, 1);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would try to print both images, more than 20
    // MB each, on a mismatch.
    EXPECT_TRUE(pieced == image);
    pieces = 0;
    EXPECT_FALSE(HostDataCodec::encodePieces(hosts, kKey, [&](const char*, std::size_t) {
        ++pieces;
        return false;
    }));
    // Once the callback has returned false it must not be called again.
    EXPECT_EQ(pieces, 1);
}
