// Resources of the test extension DLL for bars and frames: toolbars (one sound, three
// malformed) and a frame.
#pragma once

#define IDR_GDITEXT_GOOD 31950
#define IDR_GDITEXT_SHORT 31951
#define IDR_GDITEXT_VERSION2 31952
#define IDR_GDITEXT_TINY 31953

// A frame's menu, title string and accelerators under one identifier.
#define IDR_GDITEXT_FRAME 31960
