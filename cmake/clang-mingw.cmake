# Toolchain: 64-bit Windows programs from Debian, with clang over the headers and runtime of MinGW-w64's g++.
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET ${triple})

# The runtime was built with emulated thread-local storage; std::call_once does not link without it.
set(CMAKE_CXX_FLAGS_INIT
    "-femulated-tls -nostdinc++ -isystem ${gcc_dir}/include/c++ -isystem ${gcc_dir}/include/c++/${triple} -isystem ${gcc_dir}/include/c++/backward")
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld-19 -L${gcc_dir} -lpthread")
endforeach()
