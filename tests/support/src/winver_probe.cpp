/*
 * Prints the Windows version and platform the process sees; exit code 2 means the query failed.
 */
#include <windows.h>

#include <cstdio>

int main()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetVersionExA(&info))
        return 2;
    std::printf("%lu.%lu platform %lu\n", info.dwMajorVersion, info.dwMinorVersion,
                info.dwPlatformId);
    return 0;
}
