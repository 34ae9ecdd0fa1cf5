#pragma once

#include "AppFixture.h"
#include "HostRecord.h"
#include "ModalDialogs.h"
#include "TestHosts.h"
#include "TypeText.h"

// What the tests of the target-file and extension dialogs and their commands share.

inline QString NameOf(const tpconf::FileEntry& entry) {
    return TestHosts::text(entry.FileName);
}
inline QString NameOf(const tpconf::ExtEntry& entry) {
    return TestHosts::text(entry.ExtName);
}
