# Language level, warnings, the checked build, the compiler cache and precompiled headers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
file(COPY ${QELUI_RUNTIME_DLLS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} FOLLOW_SYMLINK_CHAIN)

# Flags stay on the command line, where the compiler cache can make their paths relative.
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)

# Hooks name their parameters for the reader even where the default body ignores them.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# Optimising, g++ 12 reports copies past the ends of buffers inside its own inlined library where a short literal
# becomes a std::basic_string (L"" among them): faults of its analysis, not of the code.
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    foreach(warning array-bounds stringop-overflow stringop-overread)
        add_compile_options($<$<CONFIG:Release>:-Wno-${warning}>)
    endforeach()
endif()
# Clang's strict level. Conversions are checked where they lose a value: from a wider integer or a floating-point type,
# or by truncation. Two kinds are left out, as every instance would take a cast that says nothing the types do not: a
# count or index passing between the standard library's unsigned sizes and the signed ones of Win32 and of the node
# interface (-Wsign-conversion), and a whole number of pixels becoming a float coordinate (-Wimplicit-int-float-
# conversion), which loses nothing below 2^24.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-Wpedantic -Wcast-qual -Wcomma -Wconversion -Wno-sign-conversion -Wno-implicit-int-float-conversion
        -Wdeprecated -Wextra-semi -Wformat=2 -Wimplicit-fallthrough -Wmissing-prototypes -Wmissing-variable-declarations
        -Wnewline-eof -Wnon-virtual-dtor -Wnull-dereference -Wold-style-cast -Woverloaded-virtual -Wshadow -Wshadow-field
        -Wsuggest-override -Wundef -Wunreachable-code -Wunused-member-function
        -Wunused-template -Wzero-as-null-pointer-constant)
endif()
if(QELUI_CHECKED)
    # Undefined behaviour traps in place: there is no sanitizer runtime for Windows in the toolchain.
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
        add_compile_options(-Werror -fsanitize=undefined -fsanitize-undefined-trap-on-error)
    else()
        add_compile_options(-Werror -fsanitize=undefined -fsanitize-trap=undefined)
    endif()
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

# What the library and its hosts must agree on.
find_path(QELUI_BOOST_INCLUDE_DIR boost/version.hpp REQUIRED)
add_library(qelui_environment INTERFACE)
target_compile_features(qelui_environment INTERFACE cxx_std_20)
target_compile_definitions(qelui_environment INTERFACE UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
target_include_directories(qelui_environment SYSTEM INTERFACE $<BUILD_INTERFACE:${QELUI_BOOST_INCLUDE_DIR}>)

# File names in messages and debugging information are relative to the checkout, so that an object that the compiler
# cache made in another checkout names this checkout's files, and the cache, which makes the option's path relative too,
# shares its entries between checkouts.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

# With these settings checkouts in different folders share their cache entries.
find_program(QELUI_CCACHE ccache)
if(QELUI_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${QELUI_CCACHE})
    # CMake would also name the header's source, by a full path that ccache does not make relative. g++ finds its
    # precompiled header only beside that source, so it keeps CMake's way.
    if(CMAKE_CXX_COMPILER_ID STREQUAL Clang)
        set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
    endif()
endif()

# qelui_add_precompiled_header(<target> HEADERS <header>... [USES <target>...])
#
# Precompiles foreign headers for other targets to reuse. The result holds this checkout's path, so it bypasses the
# compiler cache, which is given a checksum of the header list to know it by.
function(qelui_add_precompiled_header target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;USES")
    set(empty_source ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    file(CONFIGURE OUTPUT ${empty_source} CONTENT "")
    add_library(${target} OBJECT ${empty_source})
    target_link_libraries(${target} PRIVATE qelui_environment ${arg_USES})
    target_precompile_headers(${target} PRIVATE ${arg_HEADERS})
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
    string(SHA256 checksum "${arg_HEADERS}")
    set(extension pch)
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
        set(extension gch)
    endif()
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.${extension}.sum
        CONTENT ${checksum})
endfunction()

set(QELUI_COMMON_HEADERS
    <windows.h> <ole2.h> <algorithm> <array> <atomic> <chrono> <cmath> <functional> <limits> <list> <map> <memory>
    <mutex> <numbers> <numeric> <optional> <ranges> <set> <span> <sstream> <string> <string_view> <unordered_map>
    <unordered_set> <utility> <variant> <vector> <boost/any.hpp> <boost/function.hpp> <boost/intrusive_ptr.hpp>
    <boost/make_shared.hpp> <boost/shared_ptr.hpp> <boost/weak_ptr.hpp>)
qelui_add_precompiled_header(qelui_pch HEADERS ${QELUI_COMMON_HEADERS})
