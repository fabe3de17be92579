function(pellinor_glob variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Gives a library whose first source is not written yet something to hold.
file(CONFIGURE OUTPUT empty.cpp CONTENT "")

# An object library, so that components which register themselves are linked although nothing names them.
function(pellinor_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;OPTIMIZATION" ${ARGN})
    add_library(${name} OBJECT ${ARG_SOURCES} ${CMAKE_BINARY_DIR}/empty.cpp)
    target_include_directories(${name} PUBLIC src)
    target_link_libraries(${name} PUBLIC ${ARG_LIBRARIES})
    pellinor_precompile(${name} ${ARG_OPTIMIZATION})
endfunction()

function(pellinor_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES;OPTIMIZATION" ${ARGN})
    list(GET ARG_SOURCES 0 first)
    cmake_path(ABSOLUTE_PATH first BASE_DIRECTORY "${CMAKE_SOURCE_DIR}")
    if(NOT EXISTS "${first}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src")
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    pellinor_precompile(${name} ${ARG_OPTIMIZATION})
endfunction()

# Programs look for assets/ beside themselves.
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
