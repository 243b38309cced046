# The Windows build: wide-character API declarations for Windows 10, test
# programs run under Wine in a prefix of the build's own, and GoogleTest
# built from Debian's sources with the cross compiler.

if(NOT WIN32)
    function(gaffer_windows_program target)
    endfunction()
    return()
endif()

# UNICODE: every Win32 call names its W form; Windows 10 1903 is the first
# to honour the manifest's UTF-8 code page.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
enable_language(RC)
# GCC 12's libstdc++ trips its own -Wrestrict in std::string at -O2 and
# above (GCC bug 105329); nothing of ours is concerned.
add_compile_options(-Wno-restrict)

# gaffer_windows_program(target [RC file]): links the manifest (or an .rc
# that includes it beside other resources, the version resource among them)
# into a program.
function(gaffer_windows_program target)
    set(rc "${GAFFER_ROOT}/resources/windows/manifest.rc")
    if(ARGC GREATER 1)
        set(rc "${ARGV1}")
    endif()
    target_sources(${target} PRIVATE "${rc}")
    # The resource compiler's includes are not tracked: the version header
    # of the project's version is named here.
    if(ARGC GREATER 1)
        set_property(SOURCE "${rc}" TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS
                     "${CMAKE_BINARY_DIR}/resources/gaffer_version.h"
                     "${GAFFER_ROOT}/resources/windows/version.rc")
    endif()
endfunction()

if(CMAKE_CROSSCOMPILING)
    find_program(GAFFER_WINE wine)
    if(NOT GAFFER_WINE)
        message(WARNING "wine not found: the cross-built tests cannot run")
    endif()
    # A prefix of the build's own keeps the user's ~/.wine out of it.
    set(GAFFER_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH "The Wine prefix the tests run in")
    set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/wine-run;${GAFFER_WINEPREFIX}")
endif()

# The header-only libraries come from the build machine's /usr/include; their
# packages would hand the whole folder to the compiler, glibc's headers
# among them. Only their own folders are given, through links.
function(gaffer_header_only package target)
    find_package(${package} REQUIRED)
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    set(linked "${CMAKE_BINARY_DIR}/header-only/${package}")
    file(MAKE_DIRECTORY "${linked}")
    foreach(sub ${ARGN})
        foreach(dir ${dirs})
            if(EXISTS "${dir}/${sub}" AND NOT EXISTS "${linked}/${sub}")
                file(CREATE_LINK "${dir}/${sub}" "${linked}/${sub}" SYMBOLIC)
            endif()
        endforeach()
    endforeach()
    set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${linked}")
endfunction()
gaffer_header_only(CLI11 CLI11::CLI11 CLI)
gaffer_header_only(nlohmann_json nlohmann_json::nlohmann_json nlohmann)

# GoogleTest's sources as Debian ships them (libgtest-dev), built here with
# the cross compiler; they define GTest::gtest, GTest::gmock, GTest::gtest_main.
set(GAFFER_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's source folder")
function(gaffer_add_googletest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory("${GAFFER_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endfunction()
