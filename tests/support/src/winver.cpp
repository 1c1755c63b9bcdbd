/*
 * Runs a program as a child under a chosen Windows version, set through Wine's registry key for
 * that program, and returns its exit code and captured output. The test executable can start
 * itself this way: an environment variable inherited by the child lets IsVersionChildRun tell the
 * two runs apart. Key and variable are removed again once the child has ended.
 */
#include "testsupport/winver.h"

#include <windows.h>

#include <cstdlib>

#include "testsupport/registry.h"

namespace quarn::test {
namespace {

const char kChildVariable[] = "QUARN_WINVER_CHILD";

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunWithWindowsVersion(const std::string& exePath, const std::string& version,
                          const std::string& arguments, std::string* output)
{
    // The key is named by the file name alone: "C:\\t\\a.exe" gives "a.exe".
    const std::string key = "Software\\Wine\\AppDefaults\\" + BaseName(exePath);
    HKEY hkey = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &hkey, nullptr) != ERROR_SUCCESS)
        return -1;
    RegSetValueExA(hkey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                   DWORD(version.size() + 1));
    RegCloseKey(hkey);

    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &sa, 0);
    // The child needs only the write end, so the read end is taken out of inheritance.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    std::string command = "\"" + exePath + "\" " + arguments;
    int exitCode = -1;
    if (CreateProcessA(exePath.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &si, &pi)) {
        // The parent's copy has to go before reading: while a write handle is open, ReadFile does
        // not report the end of the output.
        CloseHandle(writeEnd);
        writeEnd = nullptr;
        char buffer[4096];
        DWORD got = 0;
        // Reads before waiting for the exit, because a child that fills the pipe blocks until it
        // is emptied. Without an output string the data is still drained.
        while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0)
            if (output)
                output->append(buffer, got);
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        exitCode = int(code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    if (writeEnd)
        CloseHandle(writeEnd);
    CloseHandle(readEnd);
    DeleteKeyTree(HKEY_CURRENT_USER, key);
    return exitCode;
}

int RunSelfWithWindowsVersion(const std::string& version, const std::string& gtestFilter,
                              std::string* output)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    SetEnvironmentVariableA(kChildVariable, "1");
    int code = RunWithWindowsVersion(self, version, "--gtest_filter=" + gtestFilter, output);
    SetEnvironmentVariableA(kChildVariable, nullptr);
    return code;
}

bool IsVersionChildRun()
{
    char value[8] = {};
    return GetEnvironmentVariableA(kChildVariable, value, sizeof(value)) > 0 && value[0] == '1';
}

}  // namespace quarn::test
