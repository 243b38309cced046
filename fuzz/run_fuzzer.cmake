# cmake -DFUZZER=... -DSEED_CORPUS=... -DWORK_DIR=... -DMAX_TOTAL_TIME=... -P run_fuzzer.cmake
# Runs a libFuzzer target for a bounded time over a fresh copy of its seed
# corpus; fails when the fuzzer reports anything.
foreach(var FUZZER SEED_CORPUS WORK_DIR MAX_TOTAL_TIME)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "run_fuzzer.cmake: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}/corpus")
file(MAKE_DIRECTORY "${WORK_DIR}/corpus" "${WORK_DIR}/artifacts")
file(GLOB seeds "${SEED_CORPUS}/*")
if(NOT seeds)
    message(FATAL_ERROR "no seed inputs in ${SEED_CORPUS}")
endif()
file(COPY ${seeds} DESTINATION "${WORK_DIR}/corpus")

execute_process(
    COMMAND "${FUZZER}" -max_total_time=${MAX_TOTAL_TIME} -timeout=10 -rss_limit_mb=4096
            -print_final_stats=1 "-artifact_prefix=${WORK_DIR}/artifacts/" "${WORK_DIR}/corpus"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); inputs are in ${WORK_DIR}/artifacts")
endif()
