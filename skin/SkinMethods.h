// The dispatch table of the skin control: identifiers, names, argument and result types.
#pragma once

#include <windows.h>
#include <oleauto.h>

// Argument codes: 'l' long (VT_I4), 'b' BOOL (VT_BOOL), 's' short (VT_I2), 't' string (VT_BSTR),
// 'p' long by reference (VT_I4|VT_BYREF), 'r' long by reference pointing at four longs (a rectangle),
// '*' any number of arguments of any type.
struct SkinMethod {
    DISPID id;
    const char* name;
    VARTYPE result;  // VT_EMPTY for none
    const char* args;
    bool test;  // outside the control's own table: not logged
};

const SkinMethod* FindSkinMethod(DISPID id);
const SkinMethod* FindSkinMethod(LPCOLESTR name);
