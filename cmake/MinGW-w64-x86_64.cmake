# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread).
# Used for Qt itself and for TPConf; Qt's installed qt-cmake chain-loads it, so moc, uic
# and rcc stay Debian's host tools.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TPCONF_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TPCONF_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TPCONF_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TPCONF_MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW sysroot and from the prefixes the build
# scripts add (Qt, libcurl); programs run on the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TPCONF_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
