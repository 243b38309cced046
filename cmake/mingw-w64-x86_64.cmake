# Cross-building the Windows programs with Debian's mingw-w64: the posix
# thread model (std::mutex and std::call_once need it), everything linked
# statically, so an .exe needs nothing beside itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GAFFER_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GAFFER_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GAFFER_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${GAFFER_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GAFFER_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Header-only packages (CLI11, nlohmann_json) are found where Debian keeps them.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Debian's libz-mingw-w64-dev has both libz.a and the DLL's import library.
set(ZLIB_USE_STATIC_LIBS ON)
