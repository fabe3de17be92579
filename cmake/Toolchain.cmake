# Compiler flags, and a compiler cache and precompiled header that every checkout on the machine shares.

set(PELLINOR_FLAGS
    -std=c++20 -fno-pie -ffp-contract=off
    -Wall -Wextra -Werror
    -Wno-deprecated-declarations # stable_sort of libstdc++ 12 trips it
    -Wno-missing-braces -Wno-missing-field-initializers -Wno-unused-parameter -Wno-sign-compare
    -DGLM_FORCE_LEFT_HANDED -DGLM_FORCE_CTOR_INIT -DGLM_ENABLE_EXPERIMENTAL -DFMT_SHARED)
add_compile_options(${PELLINOR_FLAGS})
add_link_options(-fuse-ld=mold -no-pie)

if(DEFINED ENV{XDG_CACHE_HOME})
    set(PELLINOR_CACHE "$ENV{XDG_CACHE_HOME}/pellinor-build")
elseif(DEFINED ENV{HOME})
    set(PELLINOR_CACHE "$ENV{HOME}/.cache/pellinor-build")
else()
    set(PELLINOR_CACHE "${CMAKE_BINARY_DIR}/cache")
endif()
file(MAKE_DIRECTORY "${PELLINOR_CACHE}")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        "CCACHE_DIR=${PELLINOR_CACHE}/ccache" CCACHE_MAXSIZE=20G "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
        CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Gives `target` the extra flags and a precompiled header built with them. target_precompile_headers would put the
# checkout's path into every command and defeat the cache, so the header is built once into the user's cache folder,
# under a name hashed from everything that goes into it.
function(pellinor_precompile target)
    separate_arguments(flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS}")
    list(APPEND flags ${PELLINOR_FLAGS} ${ARGN})

    set(source "${CMAKE_SOURCE_DIR}/cmake/precompiled.h")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(READ "${source}" content)
    set(library_dates "")
    foreach(header c++/12/vector fmt/format.h glm/glm.hpp gtest/gtest.h stdlib.h linux/errno.h)
        file(TIMESTAMP "/usr/include/${header}" date)
        list(APPEND library_dates "${date}")
    endforeach()
    string(SHA1 key "${CMAKE_CXX_COMPILER_VERSION};${flags};${library_dates};${content}")

    set(header "${PELLINOR_CACHE}/${key}.h")
    file(LOCK "${header}.lock" GUARD FUNCTION)
    if(NOT EXISTS "${header}.pch")
        message(STATUS "Precompiling headers for ${target}")
        file(WRITE "${header}" "${content}")
        execute_process(
            COMMAND ${CMAKE_CXX_COMPILER} ${flags} -Xclang -fno-pch-timestamp -fpch-instantiate-templates
                    -x c++-header "${header}" -o "${header}.pch"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
    target_compile_options(${target} PRIVATE ${ARGN} "SHELL:-include-pch ${header}.pch")
endfunction()
