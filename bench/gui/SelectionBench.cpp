// Work on many rows at once, each against a baseline in the same run:
//   BM_PasteHosts255: 255 copied hosts (each with 20 target files and the 21 extensions)
//     pasted into an empty host list through the window, vs BM_PlainFill255 (a bare table
//     filled with 255 rows). Goal within 1x: a paste reads the clipboard's rows and tells
//     the list one insertion; it fills nothing row by row.
//   BM_DeleteAll255: the 255 hosts of the largest file deleted at once and the deletion
//     undone, vs BM_PlainFill255. Goal within 0.1x: the step moves the hosts out and back
//     whole, and the views hear of one removal and one insertion.
//   BM_BulkExts254: one host's 255 extension settings given to 254 other hosts in one bulk
//     change, vs BM_MemcpyExts254, a memcpy of the same bytes. Goal within 4x.
#include "AppFixture.h"
#include "DefaultExtTable.h"
#include "HostBulkChange.h"
#include "HostDocument.h"
#include "LargestWindow.h"
#include "ListCommands.h"
#include "Platform.h"
#include "RowClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// 255 hosts of the shape users copy: 20 target files, the 21 default extensions.
tpconf::HostList hostsToCopy() {
    tpconf::HostList hosts;
    for (int h = 0; h < tpconf::kMaxListItems; ++h) {
        auto host = tpconf::NewHostRecord();
        const std::string name = "host" + std::to_string(h);
        std::memcpy(host->Name, name.data(), name.size());
        std::memcpy(host->Host, name.data(), name.size());
        for (int f = 0; f < 20; ++f) {
            auto file = std::make_unique<tpconf::FileEntry>();
            *file = tpconf::FileEntry{};
            const std::string fileName = name + "/file" + std::to_string(f) + ".lzh";
            std::memcpy(file->FileName, fileName.data(), fileName.size());
            host->Files.append(std::move(file));
        }
        hosts.append(std::move(host));
    }
    return hosts;
}

void BM_PasteHosts255(benchmark::State& state) {
    AppFixture app;
    TfrmMain* main = app.main;
    const tpconf::HostList hosts = hostsToCopy();
    std::vector<const tpconf::HostRecord*> rows;
    for (int i = 0; i < hosts.count(); ++i) {
        rows.push_back(&hosts[i]);
    }
    QGuiApplication::clipboard()->setMimeData(tpconf::RowClipboard::fromHosts(rows).release());
    QApplication::processEvents();
    for (auto _ : state) {
        main->listCommands().paste(tpconf::ListCommands::List::Hosts);
        if (main->document().hosts().count() != tpconf::kMaxListItems) {
            state.SkipWithError("the paste took no hosts");
            break;
        }
        state.PauseTiming();
        main->document().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteHosts255)->Unit(benchmark::kMicrosecond);

void BM_DeleteAll255(benchmark::State& state) {
    LargestWindow window;
    if (!window.openFor(state)) {
        return;
    }
    TfrmMain* main = window.app.main;
    main->ShowHost(0);
    QList<int> all;
    for (int i = 0; i < tpconf::kMaxListItems; ++i) {
        all.append(i);
    }
    QApplication::processEvents();
    for (auto _ : state) {
        main->document().deleteHosts(all);
        main->Undo1Click();
        if (main->document().hosts().count() != tpconf::kMaxListItems) {
            state.SkipWithError("the undo did not bring the hosts back");
            break;
        }
    }
}
BENCHMARK(BM_DeleteAll255)->Unit(benchmark::kMicrosecond);

// Host 0 with 255 extension settings, 254 hosts with the 21 default ones.
tpconf::HostList hostsForBulk() {
    tpconf::HostList hosts;
    for (int h = 0; h < tpconf::kMaxListItems; ++h) {
        hosts.append(tpconf::NewHostRecord());
    }
    for (int i = hosts[0].Exts.count(); i < tpconf::kMaxListItems; ++i) {
        auto ext = std::make_unique<tpconf::ExtEntry>();
        *ext = tpconf::ExtEntry{};
        const std::string name = "x" + std::to_string(i);
        std::memcpy(ext->ExtName, name.data(), name.size());
        hosts[0].Exts.append(std::move(ext));
    }
    return hosts;
}

void BM_BulkExts254(benchmark::State& state) {
    tpconf::HostDocument document;
    document.reset(hostsForBulk());
    tpconf::HostBulkChange change;
    change.exts = tpconf::HostBulkChange::extsOf(document.hosts()[0]);
    QList<int> others;
    for (int i = 1; i < tpconf::kMaxListItems; ++i) {
        others.append(i);
    }
    for (auto _ : state) {
        document.changeHosts(
            others, [&change](tpconf::HostRecord& host) { change.applyTo(host); }, true,
            QStringLiteral("ホストの一括変更"));
        if (document.hosts()[1].Exts.count() != tpconf::kMaxListItems) {
            state.SkipWithError("the change gave no extensions");
            break;
        }
        state.PauseTiming();
        document.undoStack()->undo();
        document.undoStack()->clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * 254 * 255 *
                            static_cast<std::int64_t>(sizeof(tpconf::ExtEntry)));
}
BENCHMARK(BM_BulkExts254)->Unit(benchmark::kMicrosecond);

void BM_MemcpyExts254(benchmark::State& state) {
    const std::size_t table = 255 * sizeof(tpconf::ExtEntry);
    std::vector<char> source(table, 'x');
    std::vector<char> target(254 * table);
    for (auto _ : state) {
        for (std::size_t h = 0; h < 254; ++h) {
            std::memcpy(target.data() + h * table, source.data(), table);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(target.size()));
}
BENCHMARK(BM_MemcpyExts254)->Unit(benchmark::kMicrosecond);

} // namespace
