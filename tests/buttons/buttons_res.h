// Resources of the bitmap button tests (res/make_res.py).
#pragma once

#define IDB_BT_FOUR 7101       // 16x16, 4 bits: bands white, red, green, blue, gray 200, magenta
#define IDB_BT_RGB24 7102      // 16x16, 24 bits: left half red (200, 30, 20), right half blue
#define IDB_BT_CORE 7103       // 4x2, 8 bits, 12-byte core header, every pixel red
#define IDB_BT_CLRUSED 7104    // 4x2, 8 bits, a table of 4 colours, every pixel (30, 60, 220)
#define IDB_BT_BITFIELDS 7105  // 2x2, 16 bits with 5-6-5 masks, every pixel red
#define IDB_BT_BADHEADER 7106  // a header size of 20
#define IDB_BT_TRUNCATED 7107  // the bits end early
#define IDB_BT_TOOMANY 7108    // 4 bits with 17 colours used

#define IDI_BT_FOUR \
    7201  // 32x32, 4 bits, bands as above (magenta drawn white), top 8 rows transparent
#define IDI_BT_RGBA 7202   // 32x32, 32 bits, opaque (40, 160, 30)
#define IDI_BT_PNG 7203    // a PNG image
#define IDI_BT_EMPTY 7204  // a group without entries

#define IDR_BT_CLIP 7301  // 16x16, three frames

#define IDC_BT_HYPER 28020
#define IDC_BT_HYPER_DISABLED 28021

#define IDD_BT_DIALOG 7401
#define IDC_BT_TOGGLE 7402
#define IDC_BT_PLAIN 7403
#define IDC_BT_OTHER 7404

#define IDT_BT_RED 7501    // alpha icon 16x16, B20 G30 R200, opaque
#define IDT_BT_EMPTY 7502  // alpha icon directory without images
