# Toolchain: 64-bit Windows programs from Debian, with MinGW-w64's own g++ (the POSIX threads variant).
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
