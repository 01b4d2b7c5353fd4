# kvr_add_fuzzer(<name> SOURCES <files...> [LIBRARIES <targets...>])
#
# One fuzz target: its sources define LLVMFuzzerTestOneInput (see fuzz/FuzzSupport.h), and its
# seed inputs live in fuzz/corpus/<name>/. Every input that once made a target fail stays there.
#
# - In the fuzz preset (KVR_BUILD_FUZZERS) the target is a libFuzzer program in build/fuzz/fuzz/,
#   and CTest runs it for a fixed number of mutations of its seeds, for a few seconds at most on a
#   slow machine: the CI smoke run.
# - In every other build with tests it gets a plain main instead, and CTest replays its corpus, so
#   the inputs that once failed are checked by every test run, sanitizer builds included.
function(kvr_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
    set(corpus "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
    if(NOT IS_DIRECTORY "${corpus}")
        message(FATAL_ERROR "kvr_add_fuzzer(${name}): no seed corpus in ${corpus}")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kvr_compile_options kvr_fuzz_support ${ARG_LIBRARIES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    if(KVR_BUILD_FUZZERS)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        add_dependencies(kvr_fuzzers ${name})
        add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
            -DFUZZER=$<TARGET_FILE:${name}> -DCORPUS=${corpus} -DRUNS=${KVR_FUZZ_SMOKE_RUNS} -DSECONDS=${KVR_FUZZ_SMOKE_SECONDS}
            -DWORK=${CMAKE_BINARY_DIR}/fuzz/work/${name}
            -P "${PROJECT_SOURCE_DIR}/cmake/RunFuzzSmoke.cmake")
    else()
        target_link_libraries(${name} PRIVATE kvr_fuzz_replay)
        kvr_precompile_headers(CORE ${name})
        add_test(NAME ${name} COMMAND ${name} "${corpus}")
    endif()
endfunction()
