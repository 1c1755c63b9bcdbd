/*
 * Paints button faces and window frames with GDI and substitutes a few system colours. A face is
 * built in two passes: a vertical gradient filled row by row inside a rounded clip, then two
 * rounded outlines on top. Both drawing functions check the handle and the rectangle before they
 * touch the device context, and nothing is remembered between calls.
 */
#include "SkinFace.h"

namespace {

// The gradient runs from top to bottom; inner is the line drawn just inside border.
struct FaceLook {
    COLORREF top, bottom, border, inner;
    bool inset;
};

// Distinct at a glance: blue, darker and inset when pressed, flat gray when disabled, glowing when hot.
const FaceLook kLooks[] = {
    {RGB(128, 176, 240), RGB(40, 92, 196), RGB(20, 50, 120), RGB(196, 222, 255), false},
    {RGB(24, 60, 140), RGB(64, 112, 200), RGB(10, 28, 80), RGB(16, 40, 100), true},
    {RGB(208, 208, 208), RGB(208, 208, 208), RGB(150, 150, 150), RGB(208, 208, 208), false},
    {RGB(190, 226, 255), RGB(96, 160, 240), RGB(40, 104, 208), RGB(240, 250, 255), false},
};

// GetObjectType gives 0 for a value that is no GDI object, so stale handles and other kinds, such
// as bitmaps, are both turned down.
bool IsDC(HDC hdc)
{
    if (hdc == nullptr)
        return false;
    DWORD type = GetObjectType(hdc);
    return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_METADC || type == OBJ_ENHMETADC;
}

// Works in int because the difference may be negative: from 176 to 92 at 1/2 gives 176 + (-84) / 2
// = 134. At num 0 the result is a, at num equal to den it is b; den must not be 0.
BYTE Mix(BYTE a, BYTE b, int num, int den)
{
    return static_cast<BYTE>(a + (static_cast<int>(b) - a) * num / den);
}

void FillRow(HDC hdc, int left, int right, int y, COLORREF color)
{
    RECT row = {left, y, right, y + 1};
    SetBkColor(hdc, color);
    // An opaque text call without text fills the row with the background colour, so no brush is
    // needed for each row.
    ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);
}

}  // namespace

BOOL DrawSkinFace(HDC hdc, const RECT& rect, int state, int kind)
{
    if (!IsDC(hdc) || state < SKIN_NORMAL || state > SKIN_HOT)
        return FALSE;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return FALSE;
    // The state is used directly as the index, so the rows of kLooks must stay in SkinState order;
    // the check above keeps it within the four rows.
    const FaceLook& look = kLooks[state];
    const int radius = kind == 2 ? 4 : 8;
    const int height = rect.bottom - rect.top;

    int saved = SaveDC(hdc);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    // Clip regions are in device units while rect is in logical ones.
    LPtoDP(hdc, corners, 2);
    HRGN round =
        CreateRoundRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y, radius, radius);
    // Intersecting keeps the caller's own clip in force. The context takes a copy of the region,
    // so the handle can be deleted at once.
    ExtSelectClipRgn(hdc, round, RGN_AND);
    DeleteObject(round);

    // Only the rows the clip lets through: a huge rectangle costs no more than the visible part.
    RECT clip;
    int top = rect.top, bottom = rect.bottom;
    if (GetClipBox(hdc, &clip) != ERROR) {
        if (clip.top > top)
            top = clip.top;
        if (clip.bottom < bottom)
            bottom = clip.bottom;
    }
    for (int y = top; y < bottom; ++y) {
        // Counted from rect.top and not from the clipped top, so a partial repaint gives the same
        // colours. A height of 24 makes d 23 and the last row exactly look.bottom; a height of 1
        // uses 1 to avoid dividing by zero.
        int n = y - rect.top, d = height > 1 ? height - 1 : 1;
        COLORREF c = RGB(Mix(GetRValue(look.top), GetRValue(look.bottom), n, d),
                         Mix(GetGValue(look.top), GetGValue(look.bottom), n, d),
                         Mix(GetBValue(look.top), GetBValue(look.bottom), n, d));
        FillRow(hdc, rect.left, rect.right, y, c);
    }
    // Drops the rounded clip, so the outlines are limited only by the caller's clip.
    RestoreDC(hdc, saved);

    saved = SaveDC(hdc);
    // Without the empty brush RoundRect would fill its inside and hide the gradient.
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    HPEN inner = CreatePen(PS_SOLID, 1, look.inner);
    HPEN old = static_cast<HPEN>(SelectObject(hdc, inner));
    // RoundRect leaves out the right and bottom coordinates, so here the inner line shares those
    // two edges with the border, which is drawn later and covers it there.
    if (look.inset)
        RoundRect(hdc, rect.left + 1, rect.top + 1, rect.right, rect.bottom, radius, radius);
    else
        RoundRect(hdc, rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1, radius,
                  radius);
    HPEN border = CreatePen(PS_SOLID, 1, look.border);
    SelectObject(hdc, border);
    RoundRect(hdc, rect.left, rect.top, rect.right, rect.bottom, radius, radius);
    // A pen must not be deleted while selected; the inner one was already replaced by border.
    SelectObject(hdc, old);
    DeleteObject(inner);
    DeleteObject(border);
    RestoreDC(hdc, saved);
    return TRUE;
}

BOOL DrawSkinFrame(HDC hdc, const RECT& rect, COLORREF color, int width)
{
    if (!IsDC(hdc) || width <= 0 || rect.right <= rect.left || rect.bottom <= rect.top)
        return FALSE;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // Limits the frame to half the shorter side: width 5 in a 10 by 6 rectangle becomes 3, which
    // leaves no room for the light line. A side of one pixel gives 0 and FALSE.
    if (width * 2 > w || width * 2 > h)
        width = (w < h ? w : h) / 2;
    if (width <= 0)
        return FALSE;
    HBRUSH outer = CreateSolidBrush(color);
    RECT r = rect;
    for (int i = 0; i < width; ++i) {
        // FrameRect draws a border one unit thick, so the width is built from nested rectangles.
        FrameRect(hdc, &r, outer);
        InflateRect(&r, -1, -1);
    }
    DeleteObject(outer);
    if (r.right > r.left && r.bottom > r.top) {
        HBRUSH light = CreateSolidBrush(RGB(200, 220, 250));
        FrameRect(hdc, &r, light);
        DeleteObject(light);
    }
    return TRUE;
}

COLORREF SkinSysColor(int index)
{
    switch (index) {
    case COLOR_BTNFACE:
        return RGB(214, 228, 248);
    case COLOR_ACTIVECAPTION:
        return kSkinFrameColor;
    case COLOR_HIGHLIGHT:
        return RGB(64, 120, 220);
    default:
        return GetSysColor(index);
    }
}
