/*
 * Builds a fixed key, the full host list and its encoded image, each as a function-local static
 * made on its first call, so callers may ask in any order and later calls share the same const
 * object.
 */
#include "LargestHostData.h"

#include "FixedText.h"
#include "HostDataCodec.h"

namespace tpconf::bench {

const ScrambleKey& LargestKey() {
    static const ScrambleKey key = ScrambleKey::FromDraws(0x1234, 0x5678);
    return key;
}

const HostList& LargestHosts() {
    static const HostList hosts = [] {
        HostList list;
        for (int h = 0; h < kMaxListItems; ++h) {
            auto host = std::make_unique<HostRecord>();
            StoreText(host->Name, "host " + std::to_string(h));
            StoreText(host->Password, "password");
            for (int i = 0; i < kMaxListItems; ++i) {
                auto file = std::make_unique<FileEntry>();
                // Every file name is the same run of 'f', filled to the codec's limit; code that
                // needs names to differ has to change a copy.
                StoreText(file->FileName, std::string(HostDataCodec::kMaxFileNameBytes, 'f'));
                // Alternates by entry, 0 for even i and 1 for odd, so the image holds both values.
                file->FollowLinks = static_cast<std::uint8_t>(i % 2);
                host->Files.append(std::move(file));
                auto ext = std::make_unique<ExtEntry>();
                StoreText(ext->ExtName, std::string(HostDataCodec::kMaxExtNameBytes, 'e'));
                ext->Binary = 1;
                ext->ConvOff = 1;
                host->Exts.append(std::move(ext));
            }
            list.append(std::move(host));
        }
        return list;
    }();
    return hosts;
}

const std::string& LargestImage() {
    static const std::string image = [] {
        std::string bytes;
        HostDataCodec::encode(LargestHosts(), LargestKey(), &bytes, nullptr);
        return bytes;
    }();
    return image;
}

} // namespace tpconf::bench
