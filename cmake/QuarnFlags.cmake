# Compiler and linker settings as usage requirements of small INTERFACE targets, so that each of
# our targets says what it takes and nothing reaches the GoogleTest build.
#
# quarn_defaults(<target>) links <target> PRIVATE with what all of our own targets share:
#   quarn_warnings  -Wall -Wextra
#   quarn_checks    _DEBUG in Debug builds: the class library and the markup checks key on it
#   quarn_sanitize  native builds with QUARN_SANITIZE: AddressSanitizer + UndefinedBehaviorSanitizer
#   quarn_runtime   cross builds: the shared C++ runtime (a link option, used only where linking)
# and, in cross builds, quarn_winapi: the Windows header versions, linked PUBLIC by qfc.

add_library(quarn_warnings INTERFACE)
target_compile_options(quarn_warnings INTERFACE -Wall -Wextra)

add_library(quarn_checks INTERFACE)
target_compile_definitions(quarn_checks INTERFACE $<$<CONFIG:Debug>:_DEBUG>)

# The fuzz targets' runtime is the sanitizers', so the fuzzing build implies them.
add_library(quarn_sanitize INTERFACE)
if(QUARN_NATIVE AND (QUARN_SANITIZE OR QUARN_FUZZ))
    target_compile_options(quarn_sanitize INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(quarn_sanitize INTERFACE -fsanitize=address,undefined)
endif()

# One shared C++ runtime for every module: exceptions thrown in a DLL are caught in the executable.
add_library(quarn_runtime INTERFACE)
if(NOT QUARN_NATIVE)
    target_link_options(quarn_runtime INTERFACE -shared-libgcc)
endif()

# Record sizes that the module fixes depend on these versions (NONCLIENTMETRICSA 340 bytes,
# TOOLINFOA without lpReserved, MCHITTESTINFO 32 bytes).
if(NOT QUARN_NATIVE)
    add_library(quarn_winapi INTERFACE)
    target_compile_definitions(quarn_winapi INTERFACE
        WINVER=0x0500 _WIN32_WINNT=0x0500 _WIN32_IE=0x0500 NOMINMAX STRICT)
endif()

function(quarn_defaults target)
    target_link_libraries(${target} PRIVATE quarn_warnings quarn_checks quarn_sanitize quarn_runtime)
endfunction()
