/*
 * Turns the shared largest hosts into a collection whose names differ and loads it into the
 * fixture's main window by way of a file on disk. The list is built once and reused, while each
 * openFor call encodes it, writes the bytes and has the window open that path.
 */
#include "LargestWindow.h"

#include "Cp932.h"
#include "HostDataCodec.h"
#include "LargestHostData.h"
#include "Platform.h"

#include <QFile>

#include <cstring>
#include <string>

const tpconf::HostList& LargestWindow::hosts() {
    static const tpconf::HostList hosts = [] {
        tpconf::HostList list;
        const tpconf::HostList& largest = tpconf::bench::LargestHosts();
        // Overwrites the start of a name and adds no terminator, so the length stays: for host 1,
        // entry 12, "1.12." replaces the first five bytes. The dots keep it apart from host 11,
        // entry 2, "11.2.".
        const auto stamp = [](char* field, int host, int entry) {
            const std::string mark = std::to_string(host) + "." + std::to_string(entry) + ".";
            std::memcpy(field, mark.data(), mark.size());
        };
        for (int h = 0; h < largest.count(); ++h) {
            // Works on a copy, because the source list is const and shared with other callers.
            auto host = tpconf::CopyHostRecord(largest[h]);
            tpconf::Cp932::store(host->Name, QStringLiteral("サーバー %1").arg(h));
            tpconf::Cp932::store(host->Host, QStringLiteral("ftp%1.example.jp").arg(h));
            tpconf::Cp932::store(host->UserID, QStringLiteral("user%1").arg(h));
            for (int i = 0; i < host->Files.count(); ++i) {
                stamp(host->Files[i].FileName, h, i);
            }
            for (int i = 0; i < host->Exts.count(); ++i) {
                stamp(host->Exts[i].ExtName, h, i);
            }
            list.append(std::move(host));
        }
        return list;
    }();
    return hosts;
}

LargestWindow::LargestWindow() = default;

bool LargestWindow::openFor(benchmark::State& state) {
    const QString path = app.programPath() + QStringLiteral("/largest.TPD");
    std::string image;
    QFile file(path);
    if (!tpconf::HostDataCodec::encode(hosts(), tpconf::bench::LargestKey(), &image, nullptr) ||
        !file.open(QIODevice::WriteOnly) ||
        file.write(image.data(), static_cast<qint64>(image.size())) !=
            static_cast<qint64>(image.size())) {
        state.SkipWithError("cannot write the largest file");
        return false;
    }
    // Flushes what QFile still buffers, so that OpenFile finds the whole image on disk.
    file.close();
    app.main->OpenFile(path);
    // The host count, 255 on success, is what tells whether the open worked.
    if (app.main->document().hosts().count() != tpconf::kMaxListItems) {
        state.SkipWithError("cannot open the largest file");
        return false;
    }
    tpconf::Platform::setInstance(nullptr);
    return true;
}
