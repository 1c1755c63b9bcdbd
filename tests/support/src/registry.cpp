/*
 * Gives each scratch object a registry key of its own, named from the process id and a counter,
 * and removes the whole tree when the object goes.
 */
#include "testsupport/registry.h"

#include <shlwapi.h>

namespace quarn::test {

ScratchKey::ScratchKey(HKEY root) : m_root(root)
{
    static LONG counter = 0;
    char name[96];
    wsprintfA(name, "Software\\QuarnTest\\%lu-%ld", GetCurrentProcessId(),
              InterlockedIncrement(&counter));
    m_path = name;
    // Process ids are reused, so a key left by an earlier run is cleared first.
    DeleteKeyTree(m_root, m_path);
    DWORD disposition = 0;
    RegCreateKeyExA(m_root, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                    &disposition);
}

ScratchKey::~ScratchKey()
{
    if (m_key)
        RegCloseKey(m_key);
    DeleteKeyTree(m_root, m_path);
    // Leave no empty parent behind either; it fails harmlessly while other scratch keys exist.
    RegDeleteKeyA(m_root, "Software\\QuarnTest");
}

bool KeyExists(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool DeleteKeyTree(HKEY root, const std::string& path)
{
    // The result comes from looking for the key afterwards, so a key that never existed counts as
    // deleted.
    SHDeleteKeyA(root, path.c_str());
    return !KeyExists(root, path);
}

}  // namespace quarn::test
