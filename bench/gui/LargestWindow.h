#pragma once

#include "AppFixture.h"
#include "HostRecord.h"

#include <QString>

// The main window with a host data file of the largest size open: 255 hosts, each with
// 255 target files and 255 extension settings. Unlike the largest file itself, every name
// differs from the others: host "サーバー N" (host name "ftpN.example.jp", user "userN"),
// and each entry's name begins with the host's and the entry's number, so that showing
// another host changes every row of both lists, as between real hosts.
class LargestWindow {
public:
    LargestWindow();

    // False when the file could not be written or opened; `error` then says why.
    bool open(QString* error);

    AppFixture app;

    static const tpconf::HostList& hosts();
};
