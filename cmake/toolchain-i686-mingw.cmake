# Cross build for 32-bit Windows with mingw-w64 (posix threading: GoogleTest needs std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QUARN_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${QUARN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUARN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${QUARN_MINGW_PREFIX}-windres)

# The prefixes a host names (an unpacked SDK) count as roots too: packages are looked for under
# the roots alone.
set(CMAKE_FIND_ROOT_PATH /usr/${QUARN_MINGW_PREFIX} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs every test executable under Wine; the top level replaces this with a wrapper that
# selects the build tree's own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
