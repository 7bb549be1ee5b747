# What both toolchains share: 64-bit Windows programs from Debian, over the headers and runtime of MinGW-w64's g++.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
execute_process(COMMAND ${triple}-g++-posix -print-libgcc-file-name
    OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
cmake_path(GET libgcc PARENT_PATH gcc_dir)

set(CMAKE_RC_COMPILER ${triple}-windres)

# Every DLL and program shares these, so that exceptions and type information cross between them.
set(QELUI_RUNTIME_DLLS ${gcc_dir}/libstdc++-6.dll ${gcc_dir}/libgcc_s_seh-1.dll /usr/${triple}/lib/libwinpthread-1.dll)

# Boost's headers lie among the host's C headers, which must stay out of sight: show them through a folder of their own.
set(boost_root ${CMAKE_BINARY_DIR}/boost)
file(MAKE_DIRECTORY ${boost_root}/include)
file(CREATE_LINK /usr/include/boost ${boost_root}/include/boost SYMBOLIC)
set(QELUI_BOOST_INCLUDE_DIR ${boost_root}/include CACHE PATH "The folder that holds boost/")

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
