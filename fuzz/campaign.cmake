# cmake -DFUZZER=<exe> -DSEEDS=<dir> -DWORK=<dir> -DFINDINGS=<dir> -DSECONDS=<n> -P campaign.cmake
#
# One timed libFuzzer run over a fresh copy of the seed corpus; the environment variable
# QUARN_FUZZ_SECONDS, when set, overrides SECONDS.
foreach(var FUZZER SEEDS WORK FINDINGS SECONDS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "campaign.cmake: -D${var}=... missing")
    endif()
endforeach()
if(DEFINED ENV{QUARN_FUZZ_SECONDS})
    set(SECONDS "$ENV{QUARN_FUZZ_SECONDS}")
endif()
if(NOT SECONDS MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "fuzzing time '${SECONDS}' is not a whole number of seconds")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${FINDINGS})
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK})
get_filename_component(name ${FUZZER} NAME)
message(STATUS "${name}: fuzzing for ${SECONDS} s")
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=65536
            -print_final_stats=1 -artifact_prefix=${FINDINGS}/ ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} found a fault (exit ${status}); its input is in ${FINDINGS}")
endif()
