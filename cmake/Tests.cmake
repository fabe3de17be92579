# One program for each folder of tests/, named test-<folder>; its tests carry the folder's name as their label.

include(GoogleTest)
set(TEST_FLAGS -O0 -DPELLINOR_TESTS)
# The support that every test runs through, the screen driver above all, is built as the game is: journeys spend most
# of their time looking for what is on the screen.
set(SUPPORT_FLAGS -DPELLINOR_TESTS)

# tests/support/engine needs only the engine. The rest of tests/support boots the game against the sandbox.
pellinor_glob(engine_support_sources tests/support/engine)
pellinor_library(engine-support SOURCES ${engine_support_sources} LIBRARIES gmock gtest OPTIMIZATION ${SUPPORT_FLAGS})
target_include_directories(engine-support PUBLIC tests)

pellinor_glob(support_sources tests/support)
list(FILTER support_sources EXCLUDE REGEX "/tests/support/engine/")
pellinor_library(support SOURCES ${support_sources} OPTIMIZATION ${SUPPORT_FLAGS})
target_include_directories(support PUBLIC tests)

set(EVERYTHING engine game sandbox engine-support support)
set(USED_BY_engine engine sandbox engine-support)
set(USED_BY_sandbox engine sandbox engine-support)
set(USED_BY_window engine sandbox engine-support)
# The system's GL driver and message bus keep allocations that no one frees, so a real window is not leak-checked.
set(ENVIRONMENT_window "ASAN_OPTIONS=detect_leaks=0")
# Until ctest has timed a run, it starts the longest programs first: the real window, which waits on the clock, and the
# journeys, which play the whole game. Other tests then fill the gaps and no long one starts last.
set(COST_window 1000)
set(COST_journeys 100)

file(GLOB folders CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/tests/*")
list(REMOVE_ITEM folders support)
foreach(folder IN LISTS folders)
    pellinor_glob(sources tests/${folder})
    if(NOT sources)
        continue()
    endif()
    if(NOT DEFINED USED_BY_${folder})
        set(USED_BY_${folder} ${EVERYTHING})
    endif()
    pellinor_program(test-${folder} SOURCES ${sources} USES ${USED_BY_${folder}} gmock_main OPTIMIZATION ${TEST_FLAGS})
    set(properties LABELS ${folder} TIMEOUT 600)
    foreach(property ENVIRONMENT COST)
        if(DEFINED ${property}_${folder})
            list(APPEND properties ${property} "${${property}_${folder}}")
        endif()
    endforeach()
    gtest_discover_tests(test-${folder} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES ${properties})
endforeach()

pellinor_glob(drive_sources tools/drive)
if(drive_sources)
    pellinor_program(pellinor-drive SOURCES ${drive_sources} USES ${EVERYTHING} OPTIMIZATION ${TEST_FLAGS})
endif()
# The window journey starts the game, the sandbox and the scripted player as they are built.
if(TARGET test-window AND TARGET pellinor-drive)
    add_dependencies(test-window pellinor pellinor-sandbox pellinor-drive)
endif()

pellinor_glob(bench_sources bench)
if(bench_sources)
    pellinor_program(pellinor-bench SOURCES ${bench_sources} USES ${EVERYTHING} benchmark_main benchmark)
    set_target_properties(pellinor-bench PROPERTIES EXCLUDE_FROM_ALL ON)
    # WarmStart launches the scripted player in a process of its own.
    add_dependencies(pellinor-bench pellinor-drive)
endif()
