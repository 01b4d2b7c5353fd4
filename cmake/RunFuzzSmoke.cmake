# The CI smoke run of one fuzz target (see KelvoraFuzzing.cmake): a fixed number of mutations of
# its seeds with a fixed random seed, stopped after SECONDS on a machine too slow to run them all.
# New inputs go to a fresh directory in the build tree, never into the seeds; a failing input is
# written there too, as crash-<hash> (or timeout-, oom-, ...).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/new")
execute_process(
    COMMAND "${FUZZER}" -seed=1 -runs=${RUNS} -max_total_time=${SECONDS} -print_final_stats=1 "-artifact_prefix=${WORK}/"
            "${WORK}/new" "${CORPUS}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${WORK}")
endif()
