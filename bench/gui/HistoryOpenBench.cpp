// Opening the history window over 200 versions of the largest file, up to the shown
// table: the versions listed from their names and sizes, a row each, the dialog shown and
// painted once. The host counts and changes come from a worker afterwards and are not
// counted (the dialog goes outside the timing, since it waits for the worker's row). The
// table reads no version, so the versions are planted with the largest file's size but no
// bytes written (sparse), and only one of them is the file itself. Compare
// BM_HistoryOpen200 with BM_PlainFill255 (ShowExtListBench.cpp), what filling a table of
// 255 rows costs. Goal: within 1x. BM_HistoryOpenNone opens it over a file with no
// versions: what the dialog itself costs, without the rows.
#include "HistoryDialog.h"
#include "LargestHostData.h"
#include "VersionName.h"
#include "VersionStore.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Opens the dialog over `count` versions (0 or more) of the largest file.
void openHistory(benchmark::State& state, int count) {
    QTemporaryDir stateFolder;
    const QString file = stateFolder.filePath(QStringLiteral("largest.TPD"));
    const std::string& image = tpconf::bench::LargestImage();
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(image.data(), static_cast<qint64>(image.size())) !=
                static_cast<qint64>(image.size())) {
            state.SkipWithError("the largest file could not be written");
            return;
        }
    }
    const long long oldest = 1'800'000'000;
    tpconf::VersionStore store(stateFolder.path());
    QString reason;
    if (count > 0 && !store.keepFile(file, file, oldest, &reason)) {
        state.SkipWithError(qPrintable(reason));
        return;
    }
    const QString folder =
        stateFolder.path() + QStringLiteral("/history/") + tpconf::VersionStore::folderKey(file);
    for (int i = 1; i < count; ++i) {
        const tpconf::VersionName name{oldest + i * 3600LL,
                                       QStringLiteral("%1").arg(i, 8, 16, QLatin1Char('0'))};
        QFile planted(folder + QLatin1Char('/') + name.fileName());
        if (!planted.open(QIODevice::WriteOnly) ||
            !planted.resize(static_cast<qint64>(image.size()))) {
            state.SkipWithError("a version could not be planted");
            return;
        }
        planted.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    std::vector<tpconf::VersionStore::Version> versions;
    if (!store.versions(file, &versions, &reason) ||
        versions.size() != static_cast<std::size_t>(count)) {
        state.SkipWithError("the planted versions are not listed");
        return;
    }

    const tpconf::HostList& current = tpconf::bench::LargestHosts();
    for (auto _ : state) {
        auto dialog = std::make_unique<tpconf::HistoryDialog>(stateFolder.path(), file, current,
                                                              [](tpconf::HostList) {});
        dialog->show();
        dialog->repaint();
        const auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("versions"));
        if (!table || table->rowCount() != count) {
            state.SkipWithError("the dialog does not list the versions");
            break;
        }
        state.PauseTiming();
        dialog.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_HistoryOpen200(benchmark::State& state) {
    openHistory(state, 200);
}
BENCHMARK(BM_HistoryOpen200)->Unit(benchmark::kMicrosecond);

void BM_HistoryOpenNone(benchmark::State& state) {
    openHistory(state, 0);
}
BENCHMARK(BM_HistoryOpenNone)->Unit(benchmark::kMicrosecond);

} // namespace
