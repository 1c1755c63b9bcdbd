#pragma once
#include <windows.h>

#include <string>

namespace quarn::test {

// A registry key that exists only for one test: created empty under
// <root>\Software\QuarnTest\<unique name>, deleted with everything below it on destruction.
class ScratchKey {
public:
    explicit ScratchKey(HKEY root = HKEY_CURRENT_USER);
    ~ScratchKey();
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    HKEY root() const { return m_root; }
    HKEY key() const { return m_key; }
    // Path relative to root, e.g. "Software\\QuarnTest\\1234-1".
    const std::string& path() const { return m_path; }

private:
    HKEY m_root;
    HKEY m_key = nullptr;
    std::string m_path;
};

bool KeyExists(HKEY root, const std::string& path);
// Deletes a key with all its subkeys; TRUE when it is gone afterwards.
bool DeleteKeyTree(HKEY root, const std::string& path);

}  // namespace quarn::test
