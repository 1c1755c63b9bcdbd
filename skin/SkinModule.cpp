// Entry points of the skin server: class object, unloading, and self-registration under HKCR.
#include "SkinClassFactory.h"
#include "SkinGuids.h"
#include "SkinModule.h"

#include <objbase.h>
#include <olectl.h>

#include <cstdio>

// Set when the DLL is attached; registration needs it to find the path of this module and not that
// of the host program.
HINSTANCE g_skinInstance = nullptr;
// While this or the lock count is not zero, DllCanUnloadNow answers S_FALSE and COM keeps the DLL
// loaded.
LONG g_skinObjects = 0;
LONG g_skinLocks = 0;

namespace {

// One static factory answers every class object request, so nothing is allocated for it.
SkinClassFactory g_factory;

// The text form of CLSID_QuarnSkin; the two must agree, or COM would load the DLL for a class it
// then turns down.
const char kClassKey[] = "CLSID\\{55D94814-5664-4D04-9804-74DD038D4BA3}";
const char kClassName[] = "QuarnSkin Control";

// Creates the key if needed, with missing parents; a null name sets the default value.
bool SetValue(const char* key, const char* name, const char* value)
{
    HKEY h;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The stored size of a REG_SZ value includes the terminating zero, hence the + 1.
    LONG rc = RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             static_cast<DWORD>(strlen(value) + 1));
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

// Deletes key and everything below it; a key that is not there counts as deleted.
bool DeleteTree(HKEY root, const char* key)
{
    HKEY h;
    LONG rc = RegOpenKeyExA(root, key, 0, KEY_READ | KEY_WRITE, &h);
    if (rc == ERROR_FILE_NOT_FOUND)
        return true;
    if (rc != ERROR_SUCCESS)
        return false;
    char name[256];
    bool ok = true;
    for (;;) {
        // Reset on each pass because RegEnumKeyExA overwrites it with the length of the name
        // found.
        DWORD len = sizeof name;
        // The index stays 0 because each deleted subkey moves the next one to the front; counting
        // up would skip keys.
        if (RegEnumKeyExA(h, 0, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // Going on after a failure would find the same subkey at index 0 forever.
        if (!DeleteTree(h, name)) {
            ok = false;
            break;
        }
    }
    RegCloseKey(h);
    // RegDeleteKeyA refuses a key that still has subkeys, so the children go first.
    return ok && RegDeleteKeyA(root, key) == ERROR_SUCCESS;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_skinInstance = instance;
        // DllMain does nothing for threads, so their notifications are turned off.
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        // Windows does not remove the window classes of an unloaded DLL, and a leftover class
        // would point at a window procedure that is gone.
        UnregisterClassA("QuarnSkinControl", instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (clsid != CLSID_QuarnSkin)
        return CLASS_E_CLASSNOTAVAILABLE;
    // The factory decides which interfaces it supports; an unsupported riid fails with its result.
    return g_factory.QueryInterface(riid, ppv);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return g_skinObjects == 0 && g_skinLocks == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(g_skinInstance, path, sizeof path);
    // A path that does not fit is cut and reported as the buffer size, so it is refused here and
    // never registered.
    if (n == 0 || n >= sizeof path)
        return SELFREG_E_CLASS;
    char key[128];
    snprintf(key, sizeof key, "%s\\InprocServer32", kClassKey);
    char progidKey[128];
    snprintf(progidKey, sizeof progidKey, "%s\\ProgID", kClassKey);
    char controlKey[128];
    snprintf(controlKey, sizeof controlKey, "%s\\Control", kClassKey);
    // The writes run in this order and stop at the first failure, which makes the whole
    // registration report SELFREG_E_CLASS.
    bool ok =
        SetValue(kClassKey, nullptr, kClassName) && SetValue(key, nullptr, path) &&
        SetValue(key, "ThreadingModel", "Apartment") &&
        SetValue(progidKey, nullptr, QUARNSKIN_PROGID) && SetValue(controlKey, nullptr, "") &&
        SetValue(QUARNSKIN_PROGID, nullptr, kClassName) &&
        SetValue(QUARNSKIN_PROGID "\\CLSID", nullptr, "{55D94814-5664-4D04-9804-74DD038D4BA3}");
    return ok ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    bool ok = DeleteTree(HKEY_CLASSES_ROOT, kClassKey);
    // The call stands before && ok, so the ProgID tree is deleted even when the class tree could
    // not be.
    ok = DeleteTree(HKEY_CLASSES_ROOT, QUARNSKIN_PROGID) && ok;
    return ok ? S_OK : SELFREG_E_CLASS;
}
