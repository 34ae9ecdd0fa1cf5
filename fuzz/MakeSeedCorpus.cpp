// Writes the seed corpus of the decoder fuzz target: small valid host data files, made by
// the encoder with fixed keys so that running it again gives the same bytes.
//
//   tpconf_make_seed_corpus fuzz/corpus
#include "FixedText.h"
#include "HostDataCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tpconf;

namespace {

// Encodes before opening the file, so a list the encoder refuses ends the program with exit code 1
// and neither creates nor truncates that seed. trailing is written as it stands behind the encoded
// image and does not pass through the encoder.
void WriteSeed(const std::filesystem::path& dir, const char* name, const HostList& hosts,
               const ScrambleKey& key, const std::string& trailing = {}) {
    std::string bytes;
    HostDataError error;
    if (!HostDataCodec::encode(hosts, key, &bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.message().c_str());
        std::exit(1);
    }
    std::ofstream(dir / name, std::ios::binary) << bytes << trailing;
}

// Starts from NewHostRecord and overwrites the texts, so whatever else that function sets stays in
// the record. FollowLinks alternates with the index: files = 3 gives file0.lzh, file1.lzh and
// file2.lzh with 0, 1 and 0.
std::unique_ptr<HostRecord> Host(const char* name, const char* password, int files) {
    auto host = NewHostRecord();
    StoreText(host->Name, name);
    StoreText(host->Host, "ftp.example.jp");
    StoreText(host->UserID, "anonymous");
    StoreText(host->Password, password);
    StoreText(host->InitDirectry, "/pub/tidepull");
    StoreText(host->LocalDirectry, "C:\\Tidepull\\ReciveFiles");
    host->AutoOpen = 1;
    for (int i = 0; i < files; ++i) {
        auto file = std::make_unique<FileEntry>();
        StoreText(file->FileName, "file" + std::to_string(i) + ".lzh");
        file->FollowLinks = static_cast<std::uint8_t>(i % 2);
        host->Files.append(std::move(file));
    }
    return host;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    WriteSeed(dir, "empty.TPD", HostList{}, ScrambleKey::FromDraws(0, 0));

    HostList bare;
    // Constructed directly instead of through NewHostRecord, so this seed and new-host.TPD below
    // cover both ways of starting a record.
    bare.append(std::make_unique<HostRecord>());
    WriteSeed(dir, "bare-host.TPD", bare, ScrambleKey::FromDraws(0x7FFF, 0x7FFF));

    HostList one;
    one.append(NewHostRecord());
    WriteSeed(dir, "new-host.TPD", one, ScrambleKey::FromDraws(0x1234, 0x5678));

    HostList three;
    // Hex escapes fix the CP932 bytes of the name whatever encoding the source is compiled with.
    // The three hosts carry 3, 0 and 1 files, so an empty file list sits between filled ones.
    three.append(Host("\x83\x65\x83\x58\x83\x67", "123456789012345", 3)); // "テスト" in CP932
    three.append(Host("mirror", "pw", 0));
    three.append(Host("", "", 1));
    three[2].Exts.clear();
    three[2].TransMode = 1;
    // The eight extra bytes give the decoder input that goes on after the image. The fuzz target
    // allows for this: it requires the rewritten image to be no larger than the input, not equal
    // in size.
    WriteSeed(dir, "three-hosts.TPD", three, ScrambleKey::FromDraws(0x0ABC, 0x7DEF), "trailing");

    // At the limits: every count 255, and names of every length a list allows.
    HostList many;
    for (int h = 0; h < kMaxListItems; ++h) {
        auto host = std::make_unique<HostRecord>();
        StoreText(host->Name, "host " + std::to_string(h));
        many.append(std::move(host));
    }
    WriteSeed(dir, "many-hosts.TPD", many, ScrambleKey::FromDraws(0x0001, 0x0002));

    HostList longLists;
    longLists.append(Host("long lists", "pw", 0));
    // The loop below appends a full list of its own, so extensions already in the record would
    // push the count past kMaxListItems.
    longLists[0].Exts.clear();
    for (int i = 0; i < kMaxListItems; ++i) {
        auto file = std::make_unique<FileEntry>();
        // The length equals the index: the first name is empty and the last has 254 characters.
        StoreText(file->FileName, std::string(static_cast<std::size_t>(i), 'f'));
        file->FollowLinks = static_cast<std::uint8_t>(i % 2);
        longLists[0].Files.append(std::move(file));
        auto ext = std::make_unique<ExtEntry>();
        // Lengths run from 0 to 95 and then start again: entry 96 is empty like entry 0, and entry
        // 254 has 62 characters. The list therefore holds repeated names too.
        StoreText(ext->ExtName, std::string(static_cast<std::size_t>(i % 96), 'e'));
        ext->Binary = static_cast<std::uint8_t>(i % 2);
        longLists[0].Exts.append(std::move(ext));
    }
    WriteSeed(dir, "long-lists.TPD", longLists, ScrambleKey::FromDraws(0x0123, 0x0456));
    return 0;
}
