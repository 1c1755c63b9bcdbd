// Module-wide state of the skin server: its instance and the counts DllCanUnloadNow looks at.
#pragma once

#include <windows.h>

extern HINSTANCE g_skinInstance;
extern LONG g_skinObjects;
extern LONG g_skinLocks;
