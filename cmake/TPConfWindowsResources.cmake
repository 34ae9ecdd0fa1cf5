# Windows resources for a program: its version and, with ICON, the program's icon made
# from the pictures the artwork tool draws.
#
#   tpconf_windows_resources(<target> DESCRIPTION <text> [ICON])
function(tpconf_windows_resources target)
    cmake_parse_arguments(R "ICON" "DESCRIPTION" "" ${ARGN})
    set(TPCONF_RC_NAME ${target})
    set(TPCONF_RC_DESCRIPTION "${R_DESCRIPTION}")
    set(TPCONF_RC_ICON "")
    if(R_ICON)
        find_package(Python3 REQUIRED COMPONENTS Interpreter)
        set(pictures)
        foreach(size 16 24 32 48 64 128 256)
            list(APPEND pictures ${PROJECT_SOURCE_DIR}/src/gui/resources/tpconf-${size}.png)
        endforeach()
        set(ico ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
        add_custom_command(OUTPUT ${ico}
            COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/src/app/windows/make-ico.py
                    ${ico} ${pictures}
            DEPENDS ${pictures} ${PROJECT_SOURCE_DIR}/src/app/windows/make-ico.py
            COMMENT "Making ${target}'s icon")
        set(TPCONF_RC_ICON "1 ICON \"${ico}\"")
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/src/app/windows/version.rc.in ${rc} @ONLY)
    if(R_ICON)
        set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
    endif()
    target_sources(${target} PRIVATE ${rc})
endfunction()
