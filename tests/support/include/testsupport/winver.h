#pragma once
#include <string>

namespace quarn::test {

// Runs an executable as an older Windows version through Wine's per-executable override
// (HKCU\Software\Wine\AppDefaults\<name>.exe, value Version: "nt40", "win95", "win98", "win2k",
// "winxp"). Returns its exit code (-1 when it could not be started); `output` receives stdout.
int RunWithWindowsVersion(const std::string& exePath, const std::string& version,
                          const std::string& arguments, std::string* output = nullptr);

// Runs the current test executable again under `version` with `--gtest_filter=<filter>`, marked as a
// child run so that tests which only make sense there can tell (IsVersionChildRun).
int RunSelfWithWindowsVersion(const std::string& version, const std::string& gtestFilter,
                              std::string* output = nullptr);
bool IsVersionChildRun();

}  // namespace quarn::test
