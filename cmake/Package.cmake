# The installed package: bin/ (every DLL a Windows machine needs), include/, lib/ and the files for find_package(qelui).
include(CMakePackageConfigHelpers)

set(package_dir lib/cmake/qelui)
set_target_properties(qelcore PROPERTIES EXPORT_NAME core)
set_target_properties(qelui_environment PROPERTIES EXPORT_NAME environment)
install(TARGETS qelui qelcore qelui_environment EXPORT qelui-targets INCLUDES DESTINATION include)
install(EXPORT qelui-targets NAMESPACE qelui:: DESTINATION ${package_dir})
install(FILES ${QELUI_RUNTIME_DLLS} DESTINATION bin)

write_basic_package_version_file(${PROJECT_BINARY_DIR}/qelui-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/qelui-config.cmake cmake/mingw.cmake cmake/clang-mingw.cmake cmake/gcc-mingw.cmake
    ${PROJECT_BINARY_DIR}/qelui-config-version.cmake
    DESTINATION ${package_dir})
