// Replaces one imported function of a loaded module by patching its import address table, so a
// test can count or refuse what the module asks of the system.
#pragma once
#include <windows.h>

namespace quarn::test {

class ImportHook {
public:
    // Hooks `function` of `dll` as imported by `module`; installed() is false when not found.
    ImportHook(HMODULE module, const char* dll, const char* function, void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool installed() const { return m_slot != nullptr; }
    void* original() const { return m_original; }

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

}  // namespace quarn::test
