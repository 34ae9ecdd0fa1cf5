#pragma once

#include "AppFixture.h"
#include "HostRecord.h"

#include <QString>

#include <benchmark/benchmark.h>

// The main window with a host data file of the largest size open: 255 hosts, each with
// 255 target files and 255 extension settings. Unlike the largest file itself, every name
// differs from the others: host "サーバー N" (host name "ftpN.example.jp", user "userN"),
// and each entry's name begins with the host's and the entry's number, so that showing
// another host changes every row of both lists, as between real hosts.
class LargestWindow {
public:
    LargestWindow();

    // Opens the file for a benchmark, with the real desktop's type names as the program
    // shows them. False, with the benchmark skipped and told why, when it cannot.
    bool openFor(benchmark::State& state);

    AppFixture app;

    static const tpconf::HostList& hosts();
};
