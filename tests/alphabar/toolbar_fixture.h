// Shared pieces of the alpha toolbar tests: the test bar with its protected state opened up, a
// frame that hosts it, the button definitions and pixel helpers.
#pragma once

#include <AlphaHelper.h>
#include <AlphaToolBar.h>

#include <gtest/gtest.h>
#include <testsupport/gdi.h>
#include <testsupport/surface.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "alphabar_icons.h"
#include "host_resource.h"

namespace alphabar_test {

enum : UINT {
    kCmdFind = 40101,   // both icons, "Find" (20 pixels)
    kCmdSave = 40102,   // small icon only, "Save a copy" (60 pixels), no selective text
    kCmdOpen = 40103,   // both icons, "Open" cut from a two-line string, not removable
    kCmdPrint = 40104,  // gray 23 icon, "Print"
    kCmdPaste = 40105,  // both icons, no label
    kCmdUnknown = 40199,
};

// Find, Save, Open, Print, Paste; the default bar is Find, Save, Print.
extern const BARRESOURCEINFO kDefinitions[5];

class TestBar : public CAlphaToolBar {
public:
    using CAlphaToolBar::m_arrDefaultBar;
    using CAlphaToolBar::m_bAlphaActive;
    using CAlphaToolBar::m_mapButtons;
    using CAlphaToolBar::m_nBarSize;
    using CAlphaToolBar::m_nTextPos;
    using CAlphaToolBar::m_pTempImageList;

    TBUTTONINFO* Record(UINT nCommandID) const;
    int RegistrationsInWell() const;
    std::vector<UINT> Commands();
    CRect ItemRect(UINT nCommandID);
    TBBUTTON RawButton(int nIndex);
};

// An invisible frame (an exact CFrameWnd, so the bar re-lays it out) with a flat alpha bar on top.
class BarHost {
public:
    explicit BarHost(const BARRESOURCEINFO* pDefinitions = kDefinitions, int nCount = 5);
    ~BarHost();
    BarHost(const BarHost&) = delete;
    BarHost& operator=(const BarHost&) = delete;

    void Reset(std::vector<UINT> commands, ALPHABARSIZE nSize, ALPHABARTEXTPOS nTextPos);

    CFrameWnd* frame = nullptr;
    TestBar bar;
};

// The bar painted through WM_PRINTCLIENT over a uniform fill.
std::unique_ptr<quarn::test::Surface> Paint(CWnd& bar);

using quarn::test::LiveGdiObjects;

// Pixels of a 32-bpp DIB section as 0xAARRGGBB in memory order.
std::vector<uint32_t> Bits(HBITMAP hBitmap);
int BitmapWidth(HBITMAP hBitmap);

// Counts calls into the blending entry point of glAlphaHelper while alive.
class BlendCounter {
public:
    BlendCounter();
    ~BlendCounter();
    int calls() const;
};

}  // namespace alphabar_test
