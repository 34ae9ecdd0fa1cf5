# What an installed TPConf carries besides the programs and their desktop files: manual
# pages made from the programs' own --help, the copyright and changelog files, and the
# settings with which CPack turns the install into a Debian package (scripts/package.sh).

set(TPCONF_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TPCONF_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tpconf)

find_program(TPCONF_GZIP gzip)
find_program(TPCONF_HELP2MAN help2man)
find_program(TPCONF_LOCALEDEF localedef)
find_program(TPCONF_DPKG_PARSECHANGELOG dpkg-parsechangelog)

# The manual pages and the changelog carry the date of the latest changelog entry, not the
# day of the build, so that the same sources make the same package.
set(TPCONF_SOURCE_DATE_ENV)
if(TPCONF_DPKG_PARSECHANGELOG)
    execute_process(
        COMMAND ${TPCONF_DPKG_PARSECHANGELOG} -l ${TPCONF_PACKAGING_DIR}/changelog -STimestamp
        OUTPUT_VARIABLE TPCONF_RELEASE_TIMESTAMP
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE TPCONF_PARSE_RESULT)
    if(TPCONF_PARSE_RESULT EQUAL 0)
        set(TPCONF_SOURCE_DATE_ENV SOURCE_DATE_EPOCH=${TPCONF_RELEASE_TIMESTAMP})
    endif()
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TPCONF_PACKAGING_DIR}/changelog)

# Manual pages, from --help and --version through help2man, with the name line, the
# description and the sections --help has no room for taken from data/man/*.h2m. Both
# programs speak Japanese, so each gets a Japanese page (section headings in Japanese,
# shown where the locale is Japanese) and an English one (the default elsewhere) that
# frames the same Japanese help text. They are made by running the programs, so not in
# sanitizer or fuzzing builds, which are never installed.
set(TPCONF_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(TPCONF_DOC_FILES)
if(TPCONF_HELP2MAN AND TPCONF_GZIP AND NOT TPCONF_SANITIZE AND NOT TPCONF_BUILD_FUZZ
   AND NOT CMAKE_CROSSCOMPILING)
    # help2man can only write Japanese headings in a Japanese locale. The build makes its
    # own (from the `locales` package's definitions) instead of needing one on the system.
    set(TPCONF_JA_LOCALE_DEFINITION /usr/share/i18n/locales/ja_JP)
    set(TPCONF_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
    set(TPCONF_JA_LOCALE ${TPCONF_LOCALE_DIR}/ja_JP.UTF-8/LC_CTYPE)
    set(TPCONF_MAN_LANGUAGES en)
    if(TPCONF_LOCALEDEF AND EXISTS ${TPCONF_JA_LOCALE_DEFINITION})
        list(APPEND TPCONF_MAN_LANGUAGES ja)
        add_custom_command(
            OUTPUT ${TPCONF_JA_LOCALE}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${TPCONF_LOCALE_DIR}
            COMMAND ${TPCONF_LOCALEDEF} -i ja_JP -f UTF-8 ${TPCONF_LOCALE_DIR}/ja_JP.UTF-8
            COMMENT "Making the Japanese locale for the Japanese manual pages"
            VERBATIM)
    else()
        message(STATUS "Japanese manual pages: no localedef or ja_JP definition (package `locales`), English only")
    endif()

    # help2man runs `PROGRAM --help | awk ...`: the awk script lays the help out the way
    # help2man reads it (see there).
    set(TPCONF_HELP_LAYOUT ${PROJECT_SOURCE_DIR}/data/man/help-for-man.awk)
    foreach(program TPConf tpd)
        foreach(language IN LISTS TPCONF_MAN_LANGUAGES)
            if(language STREQUAL "ja")
                set(subdir ja/man1)
                set(include ${PROJECT_SOURCE_DIR}/data/man/${program}.ja.h2m)
                set(locale ja_JP.UTF-8)
                set(env LOCPATH=${TPCONF_LOCALE_DIR})
                set(layout "awk -v japanese=1 -f ${TPCONF_HELP_LAYOUT}")
                set(locale_dependency ${TPCONF_JA_LOCALE})
            else()
                set(subdir man1)
                set(include ${PROJECT_SOURCE_DIR}/data/man/${program}.h2m)
                set(locale C.UTF-8)
                set(env)
                set(layout "awk -f ${TPCONF_HELP_LAYOUT}")
                set(locale_dependency)
            endif()
            set(page ${TPCONF_MAN_DIR}/${subdir}/${program}.1)
            add_custom_command(
                OUTPUT ${page}.gz
                COMMAND ${CMAKE_COMMAND} -E make_directory ${TPCONF_MAN_DIR}/${subdir}
                COMMAND ${CMAKE_COMMAND} -E env ${env} ${TPCONF_SOURCE_DATE_ENV}
                        ${TPCONF_HELP2MAN} --no-info --locale=${locale} --include=${include}
                        "--help-option=--help | ${layout}" --output=${page}
                        $<TARGET_FILE:${program}>
                COMMAND ${TPCONF_GZIP} -9nf ${page}
                DEPENDS ${program} ${include} ${TPCONF_HELP_LAYOUT} ${locale_dependency}
                COMMENT "Making the manual page ${subdir}/${program}.1"
                VERBATIM)
            list(APPEND TPCONF_DOC_FILES ${page}.gz)
            install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${subdir})
        endforeach()
    endforeach()
else()
    message(STATUS "Manual pages: not made (needs help2man and gzip, and a normal build)")
endif()

# Debian wants the changelog compressed without a time stamp, beside the copyright file.
set(TPCONF_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog)
if(TPCONF_GZIP)
    add_custom_command(
        OUTPUT ${TPCONF_CHANGELOG}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${TPCONF_PACKAGING_DIR}/changelog ${TPCONF_CHANGELOG}
        COMMAND ${TPCONF_GZIP} -9nf ${TPCONF_CHANGELOG}
        DEPENDS ${TPCONF_PACKAGING_DIR}/changelog
        VERBATIM)
    install(FILES ${TPCONF_CHANGELOG}.gz DESTINATION ${TPCONF_DOC_DIR})
    list(APPEND TPCONF_DOC_FILES ${TPCONF_CHANGELOG}.gz)
endif()
install(FILES ${TPCONF_PACKAGING_DIR}/copyright DESTINATION ${TPCONF_DOC_DIR})
add_custom_target(tpconf_docs ALL DEPENDS ${TPCONF_DOC_FILES})

# The Debian package. Its library dependencies come from dpkg-shlibdeps; the rest are what
# the programs load at run time: the Japanese font, the file-type database and Qt's own
# Japanese texts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tpconf)
set(CPACK_PACKAGE_VENDOR "TPConf project")
set(CPACK_PACKAGE_CONTACT "TPConf project <info@tpconf.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tpconf.example/")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${TPCONF_PACKAGING_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libssl3 holds libcrypto, which the programs load only when an FFFTP password needs it,
# and libcurl4 libcurl, loaded only when hosts are checked against their servers; so
# dpkg-shlibdeps cannot see them. The check sets options that libcurl has had since 7.85.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libssl3, libcurl4 (>= 7.85), fonts-ipafont-gothic, shared-mime-info, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
