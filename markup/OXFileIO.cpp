/*
 * Loads a whole file into a zero-terminated heap buffer and writes files through an opaque handle,
 * with a Win32 and a POSIX version of the same five functions. A load checks the size before
 * allocating, and its failure paths release what was acquired and return null. The buffer comes
 * from GlobalAlloc in one version and malloc in the other, so it must go back through
 * OXFreeFileBuffer.
 */
#include "OXFileIO.h"

#if defined(_WIN32)

#include <windows.h>

char* OXLoadFileBuffer(const char* pszFileName)
{
    HANDLE hFile = CreateFileA(pszFileName, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_RANDOM_ACCESS | FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return nullptr;
    DWORD dwHigh = 0;
    DWORD dwSize = GetFileSize(hFile, &dwHigh);
    // Files of 4 GB or more, and a size whose terminator would not fit, are refused.
    if ((dwSize == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) || dwHigh != 0 ||
        dwSize == 0xFFFFFFFF) {
        CloseHandle(hFile);
        return nullptr;
    }
    // With the refused size 0xFFFFFFFF this 32-bit sum would wrap to 0.
    char* pBuffer = static_cast<char*>(GlobalAlloc(GMEM_FIXED, dwSize + 1));
    if (!pBuffer) {
        CloseHandle(hFile);
        return nullptr;
    }
    DWORD dwRead = 0;
    if (!ReadFile(hFile, pBuffer, dwSize, &dwRead, nullptr) || dwRead > dwSize) {
        CloseHandle(hFile);
        GlobalFree(pBuffer);
        return nullptr;
    }
    // The terminator follows the bytes actually read, so a short read leaves no uninitialised
    // bytes inside the text.
    pBuffer[dwRead] = 0;
    CloseHandle(hFile);
    return pBuffer;
}

void OXFreeFileBuffer(char* pBuffer)
{
    if (pBuffer)
        GlobalFree(pBuffer);
}

BOOL OXCreateOutputFile(const char* pszFileName, void*& hFile)
{
    HANDLE h = CreateFileA(pszFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // The handle is stored even when the open failed, so the caller must go by the return value.
    hFile = h;
    return h != INVALID_HANDLE_VALUE;
}

BOOL OXWriteOutputFile(void* hFile, const char* p, UINT n)
{
    // A write may take only part: of 10 bytes with 4 taken, the next round offers the remaining 6.
    // Zero progress is a failure, or the loop would never end.
    while (n) {
        DWORD dwWritten = 0;
        if (!::WriteFile(static_cast<HANDLE>(hFile), p, n, &dwWritten, nullptr) || dwWritten == 0 ||
            dwWritten > n)
            return FALSE;
        p += dwWritten;
        n -= dwWritten;
    }
    return TRUE;
}

BOOL OXCloseOutputFile(void* hFile)
{
    return CloseHandle(static_cast<HANDLE>(hFile)) != 0;
}

#else

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

char* OXLoadFileBuffer(const char* pszFileName)
{
    int fd = open(pszFileName, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // A directory can also be opened for reading, and a pipe's st_size does not tell its length,
    // so only regular files pass.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<unsigned long long>(st.st_size) >= 0xFFFFFFFFull) {
        close(fd);
        return nullptr;
    }
    size_t nSize = static_cast<size_t>(st.st_size);
    char* pBuffer = static_cast<char*>(malloc(nSize + 1));
    if (!pBuffer) {
        close(fd);
        return nullptr;
    }
    size_t nRead = 0;
    while (nRead < nSize) {
        ssize_t n = read(fd, pBuffer + nRead, nSize - nRead);
        // A signal arriving before any data was read is no error; the same read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            free(pBuffer);
            return nullptr;
        }
        // The file became shorter after fstat; what was read so far is kept as the result.
        if (n == 0)
            break;
        nRead += static_cast<size_t>(n);
    }
    pBuffer[nRead] = 0;
    close(fd);
    return pBuffer;
}

void OXFreeFileBuffer(char* pBuffer)
{
    free(pBuffer);
}

BOOL OXCreateOutputFile(const char* pszFileName, void*& hFile)
{
    int fd = open(pszFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // The descriptor itself travels in the pointer. Descriptor 0 is valid and looks like a null
    // pointer, so a null test cannot detect failure.
    hFile = reinterpret_cast<void*>(static_cast<intptr_t>(fd));
    return fd >= 0;
}

BOOL OXWriteOutputFile(void* hFile, const char* p, UINT n)
{
    int fd = static_cast<int>(reinterpret_cast<intptr_t>(hFile));
    while (n) {
        ssize_t nWritten = write(fd, p, n);
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0)
            return FALSE;
        p += nWritten;
        n -= static_cast<UINT>(nWritten);
    }
    return TRUE;
}

BOOL OXCloseOutputFile(void* hFile)
{
    // The result matters because some file systems report a delayed write error only at close.
    return close(static_cast<int>(reinterpret_cast<intptr_t>(hFile))) == 0;
}

#endif
