/*
 * Holds one borrowed pointer that, while set, stands in for the built-in QtPlatform; nothing here
 * deletes what it points to.
 */
#include "Platform.h"

#include "QtPlatform.h"

namespace tpconf {

namespace {
Platform*& installed() {
    static Platform* platform = nullptr;
    return platform;
}
} // namespace

Platform& Platform::instance() {
    static QtPlatform qtPlatform;
    Platform* p = installed();
    return p ? *p : qtPlatform;
}

void Platform::setInstance(Platform* platform) {
    installed() = platform;
}

} // namespace tpconf
