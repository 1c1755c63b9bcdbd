// Include in exactly one source of an extension DLL. Defines the DLL's raw entry point, which
// sets the module state's class lists aside before the C runtime builds the DLL's static
// objects, then runs the C runtime's own entry (and through it DllMain). Link the DLL with
//     -Wl,-e,_QfcExtRawEntry@12
// (qfc_extension_module(target) in CMake). See qfc/module.h for what DllMain does.
#pragma once

#include <afx.h>

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE hDllHandle, DWORD dwReason, LPVOID lpReserved);

extern "C" BOOL WINAPI QfcExtRawEntry(HANDLE hDllHandle, DWORD dwReason, LPVOID lpReserved)
{
    if (dwReason != DLL_PROCESS_ATTACH)
        return DllMainCRTStartup(hDllHandle, dwReason, lpReserved);
    AfxCoreInitModule();
    BOOL bResult = DllMainCRTStartup(hDllHandle, dwReason, lpReserved);
    AfxCoreEndInitModule();
    return bResult;
}
