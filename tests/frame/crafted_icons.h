// Identifiers of the crafted icon directories in crafted_icons.rc.
#pragma once

#define IDI_CRAFT_VALID 901         // one 2x2 image
#define IDI_CRAFT_EMPTY 902         // count 0
#define IDI_CRAFT_COUNT_BEYOND 903  // count 6, data for one entry
#define IDI_CRAFT_OFFSET_OUT 904    // valid 2x2, then an entry far outside
#define IDI_CRAFT_LENGTH_WRAPS 905  // valid 2x2, then a length that wraps offset + length
#define IDI_CRAFT_WIDTH_ZERO 906    // only entry has width 0
#define IDI_CRAFT_TOO_SHORT 907     // width 4 but 64 bytes of image
#define IDI_CRAFT_TRUNCATED 908     // 4 bytes
#define IDI_CRAFT_TWO_IMAGES 909    // 1x1, then 2x2
#define IDI_CRAFT_LENGTH_PAST 910   // valid 2x2, then an entry one byte past the end
#define IDI_CRAFT_CUT 911           // one 2x2 entry, image cut short by the end of the data
