# quarn_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [NO_MAIN])
#
# Cross build: a Windows test executable linked with GoogleTest and the test support library, with
# the test host's resources compiled in, registered as one ctest entry run under Wine.
# Native build: a plain Linux GoogleTest executable.
function(quarn_add_gtest name)
    cmake_parse_arguments(ARG "NO_MAIN" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(QUARN_NATIVE)
        target_link_libraries(${name} PRIVATE GTest::gtest ${ARG_LIBS})
        if(NOT ARG_NO_MAIN)
            target_link_libraries(${name} PRIVATE GTest::gtest_main)
        endif()
        add_test(NAME ${name} COMMAND ${name})
        return()
    endif()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/hostres/host.rc)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/hostres)
    target_link_libraries(${name} PRIVATE quarn_testsupport gtest ${ARG_LIBS})
    if(NOT ARG_NO_MAIN)
        target_link_libraries(${name} PRIVATE quarn_testmain)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600
        ENVIRONMENT "QUARN_TEST_OUTPUT=Z:${CMAKE_BINARY_DIR}/test-output")
endfunction()
