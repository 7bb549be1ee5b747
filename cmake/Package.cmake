# The installed package: bin/ (every DLL a Windows machine needs), include/, lib/ and the files for find_package(qelui).
include(CMakePackageConfigHelpers)

set(package_dir lib/cmake/qelui)
set_target_properties(qelcore PROPERTIES EXPORT_NAME core)
set_target_properties(qelui_environment PROPERTIES EXPORT_NAME environment)
install(TARGETS qelui qelcore qelui_environment EXPORT qelui-targets INCLUDES DESTINATION include)
install(EXPORT qelui-targets NAMESPACE qelui:: DESTINATION ${package_dir})
install(FILES ${QELUI_RUNTIME_DLLS} DESTINATION bin)

# The DLLs ship without their debugging information and symbols, which are most of their size (the C++ runtime's are
# nine tenths of it). Each keeps them in a file beside it, <name>.dll.debug, which a debugger finds by the link that the
# DLL holds. MinGW-w64's own objcopy, since LLVM's does not read the runtime's symbol table.
find_program(QELUI_OBJCOPY ${triple}-objcopy REQUIRED)
install(CODE "set(objcopy \"${QELUI_OBJCOPY}\")")
install(CODE [[
    file(GLOB dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/*.dll")
    foreach(dll IN LISTS dlls)
        execute_process(COMMAND ${objcopy} --only-keep-debug ${dll} ${dll}.debug COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${objcopy} --strip-all --add-gnu-debuglink=${dll}.debug ${dll}
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
]])

write_basic_package_version_file(${PROJECT_BINARY_DIR}/qelui-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/qelui-config.cmake cmake/mingw.cmake cmake/clang-mingw.cmake cmake/gcc-mingw.cmake
    ${PROJECT_BINARY_DIR}/qelui-config-version.cmake
    DESTINATION ${package_dir})
