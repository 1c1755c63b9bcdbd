// Blends a square alpha bitmap onto a device context through the shared blending entry point.
#pragma once

#include <windows.h>

// FALSE when there is no bitmap, no memory context or the blend fails.
BOOL QuarnBlendBitmap(HDC hDC, int x, int y, int nSize, HBITMAP hBitmap, BLENDFUNCTION blend);
