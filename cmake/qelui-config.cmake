# find_package(qelui) gives the targets qelui::qelui and qelui::core.
find_path(QELUI_BOOST_INCLUDE_DIR boost/version.hpp)
if(NOT QELUI_BOOST_INCLUDE_DIR)
    set(qelui_FOUND FALSE)
    set(qelui_NOT_FOUND_MESSAGE "qelui's headers include Boost's: set QELUI_BOOST_INCLUDE_DIR to the folder that holds boost/.")
    return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/qelui-targets.cmake)
set_property(TARGET qelui::environment PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${QELUI_BOOST_INCLUDE_DIR})
