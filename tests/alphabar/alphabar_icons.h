// Icon resources of the toolbar tests (icons/make_icons.py).
#pragma once

#define IDI_TB_BOTH 2001     // 32x32 (B40 G80 R200 A204), then 16x16 (B200 G120 R20 A153)
#define IDI_TB_SMALL 2002    // 16x16 only (B10 G200 R60 A255)
#define IDI_TB_GRAY23 2003   // 16x16 of 23, 23, 23
#define IDI_TB_ODD 2004      // 48x48, 24x24 (B90 G90 R30), 16x16, then 16x16 (B70 G20 R120)
#define IDI_TB_OUTSIDE 2005  // entries pointing outside the data
