# qelui_add_resources(<target> <file>...)
#
# Builds the files into the target as resources. A file's stem is the resource's name and its extension the type,
# except that a .cur file is a cursor.
function(qelui_add_resources target)
    set(script "")
    foreach(file IN LISTS ARGN)
        cmake_path(GET file STEM name)
        cmake_path(GET file EXTENSION extension)
        # Besides marking the resource as neutral, this line keeps windres from joining a path to the next quoted name.
        string(APPEND script "LANGUAGE 0, 0\n")
        if(extension STREQUAL .cur)
            string(APPEND script "${name} CURSOR \"${file}\"\n")
        else()
            string(SUBSTRING ${extension} 1 -1 type)
            string(TOUPPER "\"${name}\" ${type}" name_and_type)
            string(APPEND script "${name_and_type} \"${file}\"\n")
        endif()
    endforeach()

    set(script_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    file(CONFIGURE OUTPUT ${script_file} CONTENT "@script@" @ONLY)
    set_source_files_properties(${script_file} PROPERTIES OBJECT_DEPENDS "${ARGN}")
    target_sources(${target} PRIVATE ${script_file})
endfunction()
