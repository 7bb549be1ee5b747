# How a module's folder becomes targets. Files are found by pattern, so adding one needs no edit here.

# Compiles every public header on its own, without the precompiled header.
add_custom_target(check_headers)

# qelui_add_module(<name> INTO <dll> [ABOVE <module>])
#
# Makes the object library qelui_<name> from <name>/src and links it into the DLL.
function(qelui_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "INTO;ABOVE" "")
    set(folder ${PROJECT_SOURCE_DIR}/${name})
    set_property(GLOBAL APPEND PROPERTY QELUI_MODULES ${name})

    add_library(qelui_${name}_headers INTERFACE)
    target_include_directories(qelui_${name}_headers INTERFACE ${folder}/include)
    target_link_libraries(qelui_${name}_headers INTERFACE qelui_environment)
    if(arg_ABOVE)
        target_link_libraries(qelui_${name}_headers INTERFACE qelui_${arg_ABOVE}_headers)
    endif()
    target_include_directories(${arg_INTO} INTERFACE $<BUILD_INTERFACE:${folder}/include>)
    install(DIRECTORY ${folder}/include/ DESTINATION include)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/src/*.cpp)
    if(NOT sources)
        set(sources ${PROJECT_BINARY_DIR}/qelui_pch.cpp)
    endif()
    string(TOUPPER ${arg_INTO} dll)
    add_library(qelui_${name} OBJECT ${sources})
    target_compile_definitions(qelui_${name} PRIVATE ${dll}_BUILDING)
    target_include_directories(qelui_${name} PRIVATE ${folder}/src)
    target_link_libraries(qelui_${name} PRIVATE qelui_${name}_headers)
    target_precompile_headers(qelui_${name} REUSE_FROM qelui_pch)
    target_sources(${arg_INTO} PRIVATE $<TARGET_OBJECTS:qelui_${name}>)

    qelui_check_headers(${name})
endfunction()

function(qelui_check_headers module)
    set(root ${PROJECT_SOURCE_DIR}/${module}/include)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*.h)
    set(sources ${PROJECT_BINARY_DIR}/qelui_pch.cpp)
    foreach(header IN LISTS headers)
        set(source ${PROJECT_BINARY_DIR}/check_headers/${header}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "#include <${header}>\n")
        list(APPEND sources ${source})
    endforeach()
    add_library(check_${module}_headers OBJECT EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(check_${module}_headers PRIVATE qelui_${module}_headers)
    set_target_properties(check_${module}_headers PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
    add_dependencies(check_headers check_${module}_headers)
endfunction()
