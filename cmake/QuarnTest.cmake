# quarn_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [LOCKS <resources...>] [NO_MAIN])
#
# Cross build: a Windows test executable linked with GoogleTest and the test support library, with
# the test host's resources compiled in, registered as one ctest entry run under Wine.
# Native build: a plain Linux GoogleTest executable.
#
# ctest runs the entries in parallel. LOCKS names state that a test changes or depends on and
# that other executables of the same Wine prefix see (ctest never runs two entries holding the
# same name at once):
#   desktop  the real cursor, real input, the foreground window and the focus that follows it
# A fixed registry key of one executable needs none; Windows-version overrides are keyed by the
# executable's name, and every test registers the skin control with the same values.
function(quarn_add_gtest name)
    cmake_parse_arguments(ARG "NO_MAIN" "" "SOURCES;LIBS;LOCKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    quarn_defaults(${name})
    if(QUARN_NATIVE)
        target_link_libraries(${name} PRIVATE GTest::gtest ${ARG_LIBS})
        if(NOT ARG_NO_MAIN)
            target_link_libraries(${name} PRIVATE GTest::gtest_main)
        endif()
        add_test(NAME ${name} COMMAND ${name})
    else()
        target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/hostres/host.rc)
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/hostres)
        target_link_libraries(${name} PRIVATE quarn_testsupport gtest ${ARG_LIBS})
        if(NOT ARG_NO_MAIN)
            target_link_libraries(${name} PRIVATE quarn_testmain)
        endif()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 600
            ENVIRONMENT "QUARN_TEST_OUTPUT=Z:${CMAKE_BINARY_DIR}/test-output")
    endif()
    if(ARG_LOCKS)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_LOCKS}")
    endif()
endfunction()

# quarn_add_bench(<name> SOURCES <files...> LIBS <targets...>)
#
# A benchmark executable, optimised in every tree but Debug so that the ratios it prints compare
# like with like.
function(quarn_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    quarn_defaults(${name})
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_compile_options(${name} PRIVATE -O2)
    endif()
endfunction()
