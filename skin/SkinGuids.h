// Identity of the stand-in skin control and the test-only part of its dispatch interface.
#pragma once

#include <windows.h>

// {55D94814-5664-4D04-9804-74DD038D4BA3}
static const CLSID CLSID_QuarnSkin = {
    0x55D94814, 0x5664, 0x4D04, {0x98, 0x04, 0x74, 0xDD, 0x03, 0x8D, 0x4B, 0xA3}};

#define QUARNSKIN_PROGID "QuarnSkin.SkinControl.1"

// Methods outside the control's own table, for tests: the call log and the failure switch.
enum SkinTestDispid {
    SKINTEST_GETCALLLOG = 1000,    // () -> BSTR, one line per call received
    SKINTEST_CLEARCALLLOG = 1001,  // ()
    SKINTEST_FAILCALL = 1002,    // (long dispid, long hresult, BSTR description); dispid 0 disarms
    SKINTEST_ISEXCLUDED = 1003,  // (long hwnd) -> BOOL
    SKINTEST_ISSKINNED = 1004,   // (long hwnd) -> BOOL
    SKINTEST_ECHO = 1005,        // (any arguments) -> the first one; a long by reference is doubled
};

// A failure armed with DISP_E_EXCEPTION arrives with these EXCEPINFO fields.
#define SKINTEST_EXCEPTION_CODE 1000
#define SKINTEST_EXCEPTION_SOURCE L"QuarnSkin"
#define SKINTEST_EXCEPTION_HELPFILE L"quarnskin.hlp"
#define SKINTEST_EXCEPTION_HELPCONTEXT 77
