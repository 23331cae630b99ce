# The three kinds of target. Each takes SOURCES (.cpp, .h and .ui files) and LINK.

# Programs and run-time libraries are built into one folder that is laid out like an installed station.
set(DV_STATION_DIR ${PROJECT_BINARY_DIR}/station)

# Everything that is installed, without the tests.
add_custom_target(installables)

function(dv_fill_target target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    set(forms ${ARG_SOURCES})
    list(FILTER forms INCLUDE REGEX "\\.ui$")
    if(forms)
        qt5_wrap_ui(formHeaders ${forms})
        target_include_directories(${target} SYSTEM PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    target_sources(${target} PRIVATE ${ARG_SOURCES} ${formHeaders})
    target_link_libraries(${target} PUBLIC ${ARG_LINK})
endfunction()

function(dv_put_into_station target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${DV_STATION_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${DV_STATION_DIR})
    install(TARGETS ${target} RUNTIME DESTINATION . LIBRARY DESTINATION .)
    add_dependencies(installables ${target})
endfunction()

# A static library. Its users include its headers as "folder/header.h".
function(dv_add_library target)
    add_library(${target} STATIC)
    dv_fill_target(${target} ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH parent)
    target_include_directories(${target} PUBLIC ${parent})
endfunction()

# A library of the station folder that is loaded by name at run time.
function(dv_add_module target)
    add_library(${target} MODULE)
    dv_fill_target(${target} ${ARGN})
    dv_put_into_station(${target})
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        # Qt's caches and thread-local data can point into a module after it has been unloaded.
        target_link_options(${target} PRIVATE LINKER:-z,nodelete LINKER:--no-undefined)
    endif()
endfunction()

# A program of the station folder.
function(dv_add_program target)
    add_executable(${target})
    dv_fill_target(${target} ${ARGN})
    dv_put_into_station(${target})
    target_compile_definitions(${target} PRIVATE DV_VERSION="${PROJECT_VERSION}")
endfunction()
