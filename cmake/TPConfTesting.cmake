# One helper registers every test with CTest.
#
#   tpconf_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [GTEST] [QTEST])
#
# GTEST links GoogleTest with its main; QTEST links Qt Test and runs the test on the
# offscreen platform, so no display is needed and no window ever shows.
#
# In the Windows cross build the tests are Windows programs: CTest runs them under Wine
# through scripts/windows/wine-run.sh (CMAKE_CROSSCOMPILING_EMULATOR, set by
# scripts/test-windows.sh), and GoogleTest is built from Debian's sources, which MinGW
# has no package of.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()
find_package(Qt6 REQUIRED COMPONENTS Test)

# A path on the build machine as a test program sees it. Wine shows the build machine's
# root as drive Z:, so the Windows tests get their data and programs from there.
function(tpconf_test_path var path)
    if(WIN32 AND CMAKE_CROSSCOMPILING)
        set(${var} "Z:${path}" PARENT_SCOPE)
    else()
        set(${var} "${path}" PARENT_SCOPE)
    endif()
endfunction()

function(tpconf_add_test)
    cmake_parse_arguments(T "GTEST;QTEST" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(T_GTEST)
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
    endif()
    if(T_QTEST)
        target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        TIMEOUT 300)
endfunction()
