# kvr_add_test(<name> [THREADED] SOURCES <files...> [LIBRARIES <targets...>])
#
# One test executable per unit, registered with CTest. Every test runs on the offscreen Qt
# platform, bypasses any proxy for loopback servers, and (through the shared test main) gets a
# fresh temporary home, so no test ever sees the real user's settings or data.
#
# THREADED marks a test whose code runs work on threads of ours (transfers, the transfer pool, the
# scheduler, compares off the user-interface thread) or that starts threads itself: it gets the
# CTest label THREADED and joins the target kvr_threaded_tests, which is all the tsan preset builds
# and runs. A test without threads of ours has nothing for ThreadSanitizer to find.
function(kvr_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "THREADED" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kvr_compile_options kvr_test_support ${ARG_LIBRARIES})
    kvr_precompile_headers(TESTS ${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;NO_PROXY=127.0.0.1,localhost;no_proxy=127.0.0.1,localhost;KVR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(ARG_THREADED)
        set_tests_properties(${name} PROPERTIES LABELS THREADED)
        add_dependencies(kvr_threaded_tests ${name})
    endif()
endfunction()

# kvr_add_benchmark(<name> SOURCES <files...> [LIBRARIES <targets...>])
# Google Benchmark executables; they are built with the tests but run by hand (build/bench).
function(kvr_add_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kvr_compile_options benchmark::benchmark_main ${ARG_LIBRARIES})
    kvr_precompile_headers(WIDGETS ${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/benchmarks")
endfunction()
