// What goes into libcurl's URLs, and how a machine listing is read: no server needed.
#include "FtpUrl.h"
#include "MlsdListing.h"

#include <gtest/gtest.h>

#include <string>

using namespace tpconf;

// Characters that would give the URL another meaning are refused: "@" would make what precedes it
// a user, "/" would start the path. Colons pass in an IPv6 address such as "::1" but not as a port
// in "host:2121", because the port is given apart.
TEST(FtpUrlTest, OnlyHostNamesAndAddressesAreHosts) {
    const struct {
        const char* host;
        bool valid;
    } cases[] = {
        {"ftp.example.jp", true},
        {"127.0.0.1", true},
        {"::1", true},
        {"my_host-2", true},
        {"", false},
        {"user@evil.example", false},
        {"host:2121", false},
        {"host/path", false},
        {"ftp.example.jp ", false},
        {"-oProxy", false},
        {"\x93\xfa\x96\x7b", false},
        {"a\r\nUSER x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FtpUrl::isValidHost(c.host), c.valid) << c.host;
    }
}

// A path's leading slash is written as %2F, since the plain slash after the port only separates.
// "/pub/data" thus starts at the server's root and "pub/data/" at the login folder. A folder's URL
// ends in a single slash, whether or not the path had one.
TEST(FtpUrlTest, PathsAreEncodedByteForByte) {
    const struct {
        const char* path;
        bool folder;
        const char* url;
    } cases[] = {
        {"", true, "ftp://127.0.0.1:21/"},
        {"/", true, "ftp://127.0.0.1:21/%2F"},
        {"/pub/data", true, "ftp://127.0.0.1:21/%2Fpub/data/"},
        {"pub/data/", true, "ftp://127.0.0.1:21/pub/data/"},
        {"pub/readme.txt", false, "ftp://127.0.0.1:21/pub/readme.txt"},
        // Code page 932 bytes, among them a second byte 0x5C ("\"), go as they are stored.
        {"\x93\xfa\x96\x7b\x8c\xea\x83\x5c.txt", false,
         "ftp://127.0.0.1:21/%93%FA%96%7B%8C%EA%83%5C.txt"},
        // Nothing in a name can end the path or start a URL's query or fragment.
        {"a;type=a b?c#d%e", false, "ftp://127.0.0.1:21/a%3Btype%3Da%20b%3Fc%23d%25e"},
    };
    for (const auto& c : cases) {
        const std::string url = c.folder ? FtpUrl::folder("127.0.0.1", 21, c.path)
                                         : FtpUrl::file("127.0.0.1", 21, c.path);
        EXPECT_EQ(url, c.url) << c.path;
    }
    // The brackets keep the colons of an IPv6 address apart from the one before the port.
    EXPECT_EQ(FtpUrl::folder("::1", 2121, "x"), "ftp://[::1]:2121/x/");
}

// An empty folder adds no slash, which would turn a relative name into one from the root. A
// folder's own trailing slash is not doubled, and a name that starts with a slash replaces the
// folder.
TEST(FtpUrlTest, NamesJoinTheirFolder) {
    EXPECT_EQ(FtpUrl::join("", "a.txt"), "a.txt");
    EXPECT_EQ(FtpUrl::join("/pub", "a.txt"), "/pub/a.txt");
    EXPECT_EQ(FtpUrl::join("/pub/", "sub/a.txt"), "/pub/sub/a.txt");
    EXPECT_EQ(FtpUrl::join("/pub", "/etc/a.txt"), "/etc/a.txt");
    EXPECT_TRUE(FtpUrl::hasControlBytes("a\r\nDELE b"));
    EXPECT_TRUE(FtpUrl::hasControlBytes(std::string("a\x7f", 2)));
    // Bytes from 0x80 up are no control bytes. Where char is signed they are negative, so a plain
    // comparison with 0x20 would wrongly refuse Japanese names.
    EXPECT_FALSE(FtpUrl::hasControlBytes("\x93\xfa\x96\x7b.txt"));
}

TEST(MlsdListingTest, EntriesTheirKindsSizesAndTimes) {
    const std::string listing = "type=cdir;modify=20240101000000; .\r\n"
                                "type=pdir;modify=20240101000000; ..\r\n"
                                "type=file;size=12;modify=20240102030405; readme.txt\r\n"
                                "Type=DIR;Size=4096;Modify=20240102030405.123; docs\r\n"
                                "type=OS.unix=symlink;size=9; link.txt\n"
                                "type=OS.unix=slink:/pub/readme.txt; link2\r\n"
                                "type=file;size=5; \x93\xfa\x96\x7b.txt\r\n"
                                "type=file;size=1; name with  spaces \r\n"
                                "size=3; untyped\r\n"
                                "type=file;size=x1;modify=2024; odd values\r\n"
                                "no-space-no-name\r\n"
                                "type=device;perm=r; tty0\r\n";
    // Twelve lines give nine entries: the folder itself, its parent and the line without a name
    // are left out. A name starts after the first space and runs to the line's end, so its inner
    // and trailing spaces stay.
    const std::vector<RemoteEntry> entries = MlsdListing::parse(listing);
    ASSERT_EQ(entries.size(), 9u);
    using K = RemoteEntry::Kind;
    // A size or time that is missing or malformed is -1, and the entry is still listed. Fact names
    // and types are read in either case: "Type=DIR" is a folder. 1704164645 is 2024-01-02 03:04:05
    // UTC, with the fraction in the "docs" line dropped.
    const struct {
        const char* name;
        K kind;
        std::int64_t size;
        std::int64_t modified;
    } expected[] = {
        {"readme.txt", K::File, 12, 1704164645},
        {"docs", K::Folder, 4096, 1704164645},
        {"link.txt", K::Link, 9, -1},
        {"link2", K::Link, -1, -1},
        {"\x93\xfa\x96\x7b.txt", K::File, 5, -1},
        {"name with  spaces ", K::File, 1, -1},
        {"untyped", K::Other, 3, -1},
        {"odd values", K::File, -1, -1},
        {"tty0", K::Other, -1, -1},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].kind, expected[i].kind) << i;
        EXPECT_EQ(entries[i].size, expected[i].size) << i;
        EXPECT_EQ(entries[i].modified, expected[i].modified) << i;
    }
}

TEST(MlsdListingTest, TimesAreUtcCalendarSeconds) {
    EXPECT_EQ(MlsdListing::parseTime("19700101000000"), 0);
    // The last second of 29 February 2000, a leap day in a year that divides by 100 but also by
    // 400.
    EXPECT_EQ(MlsdListing::parseTime("20000229235959"), 951868799);
    // This is 2 to the power of 32, which no 32-bit count of seconds can hold.
    EXPECT_EQ(MlsdListing::parseTime("21060207062816"), 4294967296);
    EXPECT_EQ(MlsdListing::parseTime("20240102030405.5"), 1704164645);
    // Month 13, a digit too few, a trailing letter and a minus sign in place of a digit are each
    // refused. A general number parser could accept the last, reading "-1" as the month.
    EXPECT_EQ(MlsdListing::parseTime("20241302030405"), -1);
    EXPECT_EQ(MlsdListing::parseTime("2024010203040"), -1);
    EXPECT_EQ(MlsdListing::parseTime("20240102030405Z"), -1);
    EXPECT_EQ(MlsdListing::parseTime("2024-1-02030405"), -1);
}
