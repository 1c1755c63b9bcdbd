// Resources of the alpha menu and list tests (icons/make_icons.py).
#pragma once

#define IDI_AC_RED 300    // 16x16, B20 G30 R200, opaque
#define IDI_AC_BLUE 301   // 16x16, B200 G60 R10, opaque
#define IDI_AC_GREEN 302  // 16x16, B30 G180 R40, opaque
#define IDI_AC_HALF 303   // 16x16, premultiplied red 128 at alpha 128
#define IDI_AC_BIG 304    // 32x32, B90 G90 R30, opaque
#define IDI_AC_EMPTY 305  // a directory without images

#define IDR_AC_MENU 3100
#define ID_AC_OPEN 41001
#define ID_AC_SAVE 41002
