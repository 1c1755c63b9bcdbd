// Measuring and painting: everything is drawn into an off-screen bitmap through the virtual
// steps and reaches the screen in one transfer.
#include "OXBitmapButton.h"

#include <string.h>

#include <algorithm>

namespace {

// Ends the search for a pleasant wrapping width when the measurements keep changing.
const int kMaxWrapSteps = 32;

// What the caption callbacks need; they run inside DrawState and GrayString.
struct CaptionContext {
    // Borrowed from the caller's stack; DrawState and GrayString run their callbacks before they
    // return, so the string outlives its use.
    const CString* pText;
    UINT nFormat;
    // The callbacks select this font themselves, because the DC they are handed may be a temporary
    // one without the caption's font.
    HFONT hFont;
};

// Sizes the arrow glyphs to the height of a menu check mark. SYMBOL_CHARSET is needed so that the
// font mapper picks Marlett and not a text font with plain digits. The caller owns the handle.
HFONT CreateArrowFont()
{
    return ::CreateFontA(::GetSystemMetrics(SM_CYMENUCHECK), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                         SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
}

// The bits per pixel of a memory target's bitmap; 0 for a window or screen target, which all
// share the display's format. (Asking the device for its depth is slow.)
int TargetFormat(HDC hDC)
{
    if (::GetObjectType(hDC) != OBJ_MEMDC)
        return 0;
    BITMAP bm;
    // -1 equals neither 0 nor a real depth, so an unreadable memory target is not mistaken for a
    // window or a known format.
    if (::GetObjectA(::GetCurrentObject(hDC, OBJ_BITMAP), sizeof(bm), &bm) == 0)
        return -1;
    return bm.bmBitsPixel * bm.bmPlanes;
}

// Truncates, so an odd leftover pixel goes to the right or the bottom: with 5 spare pixels, 2 go
// before the part and 3 after it.
int Half(int n)
{
    return n / 2;
}

// A part larger than its room takes the room; its drawn size keeps the margin the offset removes.
void FitToRoom(int nRoom, int nMargin, int& nSize, int& nDrawn)
{
    // Offsets act as negative margins, so a cell is the size minus its offsets. With a text of 50,
    // an offset of -3 on both sides and a room of 20, the cell of 56 becomes 20 and the drawn
    // width 20 - 6 = 14. A room smaller than the margins gives a drawn size of 0, which later
    // leaves the rectangle empty.
    if (nRoom < nSize) {
        nSize = nRoom;
        nDrawn = std::max(0, nRoom + nMargin);
    }
}

}  // namespace

// Sizes.

CSize COXBitmapButton::GetImageSize() const
{
    // A live animation window takes precedence over the image list. The 2 extra pixels leave a
    // border of 1 on each side, which DrawItem relies on when it places the window at +1, +1.
    if (::IsWindow(m_animation.GetSafeHwnd())) {
        CRect rect;
        m_animation.GetWindowRect(rect);
        return CSize(rect.Width() + 2, rect.Height() + 2);
    }
    int cx = 0, cy = 0;
    if (m_images.m_hImageList == nullptr || !ImageList_GetIconSize(m_images.m_hImageList, &cx, &cy))
        return CSize(0, 0);
    return CSize(cx, cy);
}

// With bFull the result is the natural caption size, independent of the button, for
// GetFitButtonSize. Without it the caption is fitted into the current client area beside or below
// the image, for DistributeSpace.
CSize COXBitmapButton::GetTextSize(BOOL bFull)
{
    const CString text = GetText();
    if (text.IsEmpty() || !::IsWindow(m_hWnd))
        return CSize(0, 0);
    // While a paint runs, the caption is measured in the font it is drawn with.
    HDC hDC = m_hPaintDC != nullptr ? m_hPaintDC : ::GetDC(m_hWnd);
    if (hDC == nullptr)
        return CSize(0, 0);
    // Stays null during a paint, since the paint DC already holds the right font and must keep it.
    HGDIOBJ hOldFont = nullptr;
    if (m_hPaintDC == nullptr) {
        CFont* pFont = GetTextFont();
        if (pFont->m_hObject != nullptr)
            hOldFont = ::SelectObject(hDC, pFont->m_hObject);
    }
    const BOOL bMultiLine = (GetStyle() & BS_MULTILINE) != 0;

    const CRect line(CPoint(0, 0), MeasureLine(hDC, text));
    CSize size = line.Size();
    if (bFull) {
        if (bMultiLine) {
            CRect remembered(0, 0, 0, 0);
            int nWidth = line.Width();
            // Searches for a block that is wider than tall but less than 2.6 times as wide. A line
            // of 200 x 16 has the ratio 12.5, so the next try is 200 - 66 = 134 wide; if that
            // wraps to 134 x 32 (4.2), the next is 134 - 44 = 90, and 90 x 48 (1.9) ends the
            // search.
            for (int nStep = 0; nStep < kMaxWrapSteps; ++nStep) {
                CRect measured(0, 0, nWidth, 0);
                ::DrawTextA(hDC, text, -1, measured, DT_CALCRECT | DT_WORDBREAK);
                const int w = measured.Width(), h = measured.Height();
                if (w <= 0 || h <= 0)
                    break;
                size = measured.Size();
                // The same measurement twice means that the text no longer reacts to the width,
                // for example a single long word that cannot be broken.
                if (measured == remembered)
                    break;
                const float fWide = float(w) / float(h);
                const float fTall = float(h) / float(w);
                if (fWide < 2.6f && fTall < 1.0f)
                    break;
                remembered = measured;
                // A block that is still too wide loses a third of its width; one at least as tall
                // as wide gains a quarter. The unequal steps help to avoid swinging between the
                // same two widths.
                nWidth = fWide >= 2.0f ? w - w / 3 : w + w / 4;
            }
        }
    } else {
        const CSize reserved = GetReservedSpace();
        CRect available;
        GetClientRect(available);
        available.right -= reserved.cx;
        available.bottom -= reserved.cy;
        // A negative text offset shrinks the area here by one margin on each side.
        available.InflateRect(m_ptTextOffset.x, m_ptTextOffset.y);
        const CSize image = GetImageSize();
        const BOOL bImage = image.cx != 0 && image.cy != 0;
        const DWORD dwVertical = GetVerticalAlignment();
        const BOOL bStacked = dwVertical == BS_TOP || dwVertical == BS_BOTTOM;
        if (bImage && bStacked) {
            // Takes off the whole image cell and gives back one text margin, since the image cell
            // supplies that gap. With a height of 60, offsets of -2 and an image 16 high, 56
            // becomes 56 - 18 = 38. DistributeSpace then gets cells of 20 and 38 + 2 = 40, which
            // fill the 60 exactly.
            available.bottom += 2 * m_ptImageOffset.y - m_ptTextOffset.y - image.cy;
            if (available.bottom < available.top)
                available.SetRectEmpty();
        } else if (bImage) {
            // The same sum across the width, for an image beside the caption.
            available.right += 2 * m_ptImageOffset.x - image.cx - m_ptTextOffset.x;
            if (available.right < available.left)
                available.SetRectEmpty();
        }
        if (bMultiLine) {
            CRect measured = available;
            ::DrawTextA(hDC, text, -1, measured, DT_CALCRECT | DT_WORDBREAK);
            size = measured.Size();
        }
        // Along the axis shared with the image the caption claims all the remaining space, and
        // DrawText aligns it in there. Across that axis it keeps its measured size, limited to the
        // area. Without an image nothing is limited here; FitToRoom does that later.
        if (bImage && bStacked)
            size = CSize(std::min<int>(size.cx, available.Width()), available.Height());
        else if (bImage)
            size = CSize(available.Width(), std::min<int>(size.cy, available.Height()));
    }
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    // Only a DC obtained here is released; the paint DC belongs to DrawItem.
    if (m_hPaintDC == nullptr)
        ::ReleaseDC(m_hWnd, hDC);
    return size;
}

// Remembers the last result, keyed by the text and the complete font description, because one
// paint asks for the same line repeatedly. A change of either measures again, so no explicit reset
// is needed.
CSize COXBitmapButton::MeasureLine(HDC hDC, const CString& sText)
{
    LOGFONT logFont;
    // The structure is compared byte by byte below, so bytes that GetObject leaves unwritten must
    // have a fixed value.
    memset(&logFont, 0, sizeof(logFont));
    ::GetObjectA(::GetCurrentObject(hDC, OBJ_FONT), sizeof(logFont), &logFont);
    if (sText == m_strLineText && memcmp(&logFont, &m_logFontLine, sizeof(LOGFONT)) == 0)
        return m_sizeLine;
    CRect line(0, 0, 0, 0);
    ::DrawTextA(hDC, sText, -1, line, DT_CALCRECT | DT_SINGLELINE);
    m_strLineText = sText;
    m_logFontLine = logFont;
    m_sizeLine = line.Size();
    return m_sizeLine;
}

// The strip on the right that the arrow takes from the image and caption. A width of 12 with an
// offset of -3 reserves 15. GetTextSize, GetFitButtonSize and DrawItem must all use this same
// value, or the caption would run into the arrow.
CSize COXBitmapButton::GetReservedSpace()
{
    if (HasDropDownArrow())
        return CSize(m_nDropDownArrowWidth - m_ptArrowOffset.x, 0);
    return CSize(0, 0);
}

// The reverse of DistributeSpace: it adds up the same cells, so a button of this size holds its
// image and full caption uncut. A change to the margins in one function must be made in the other.
CSize COXBitmapButton::GetFitButtonSize()
{
    const CSize image = GetImageSize();
    const CSize caption = GetTextSize(TRUE);
    int iw = image.cx, ih = image.cy, tw = caption.cx, th = caption.cy;
    const int iox = m_ptImageOffset.x, ioy = m_ptImageOffset.y;
    const int tox = m_ptTextOffset.x, toy = m_ptTextOffset.y;
    CSize size;
    if (GetVerticalAlignment() == BS_VCENTER) {
        // Side by side, the caption adds only one horizontal margin. An image of 16 x 16 with
        // offsets of -3 gives a cell of 22 x 22; a caption of 40 x 13 with offsets of -4 gives 44
        // x 21; together that is 66 x 22.
        if (iw > 0 && tw > 0) {
            if (ih != 0) {
                iw -= 2 * iox;
                ih -= 2 * ioy;
            }
            if (th != 0) {
                tw -= tox;
                th -= 2 * toy;
            }
        } else if (iw == 0) {
            // Also reached when there is neither image nor caption; the button is then just the
            // text margins in size.
            tw -= 2 * tox;
            th -= 2 * toy;
        } else if (tw == 0) {
            iw -= 2 * iox;
            ih -= 2 * ioy;
        }
        size = CSize(iw + tw, std::max(ih, th));
    } else {
        const BOOL bCaption = tw != 0 && th != 0;
        if (bCaption) {
            tw -= 2 * tox;
            th -= toy;
        }
        if (iw != 0 && ih != 0) {
            iw -= 2 * iox;
            ih -= 2 * ioy;
        } else if (bCaption) {
            // Without an image below or above it, the caption needs its second vertical margin
            // itself.
            th -= toy;
        }
        size = CSize(std::max(iw, tw), th + ih);
        if (size.cx == 0)
            size.cx = -2 * tox;
        if (size.cy == 0)
            size.cy = -2 * toy;
    }
    const CSize reserved = GetReservedSpace();
    size.cx += reserved.cx;
    size.cy += reserved.cy;
    return size;
}

void COXBitmapButton::SizeToContent()
{
    // Nothing can be measured or moved before the window exists.
    if (!::IsWindow(m_hWnd))
        return;
    CRect before;
    GetWindowRect(before);
    const CSize size = GetFitButtonSize();
    // SWP_NOREDRAW suppresses repainting of the parent too, so both are invalidated by hand below.
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    CRect after;
    GetWindowRect(after);
    CWnd* pParent = GetParent();
    if (pParent != nullptr) {
        pParent->ScreenToClient(before);
        pParent->ScreenToClient(after);
        CRect both;
        // Covers the old and the new place. When the button shrinks from 80 to 60, the parent must
        // repaint the uncovered 20 pixels.
        both.UnionRect(before, after);
        pParent->InvalidateRect(both, TRUE);
    }
    Invalidate();
}

// Layout.

void COXBitmapButton::DistributeSpace(UINT nState, CRect rectButton, CRect& rectButtonOut,
                                      CRect& rectImage, CRect& rectText)
{
    // Positions below are counted from 0, 0 and do not add the rectangle's own left and top, so
    // callers must pass a rectangle that starts at the origin, as DrawItem does.
    rectButtonOut = rectButton;
    const int W = rectButton.Width(), H = rectButton.Height();
    const CSize image = GetImageSize();
    const CSize caption = GetTextSize(FALSE);
    const int iw = image.cx, ih = image.cy, tw = caption.cx, th = caption.cy;
    const int iox = m_ptImageOffset.x, ioy = m_ptImageOffset.y;
    const int tox = m_ptTextOffset.x, toy = m_ptTextOffset.y;
    const DWORD dwHorizontal = GetHorizontalAlignment();
    const DWORD dwVertical = GetVerticalAlignment();

    // The upper-case sizes are cells with their margins and decide the positions; the sizes ending
    // in 2 are what is really drawn.
    int IW, IH, TW, TH;
    int iw2 = iw, ih2 = ih, tw2 = tw, th2 = th;
    int nImageLeft, nImageTop, nTextLeft, nTextTop;
    if (dwVertical == BS_VCENTER && iw > 0 && tw > 0) {
        // Side by side: one horizontal text margin, the image cell supplies the other.
        IW = iw;
        IH = ih;
        if (ih != 0) {
            IW = iw - 2 * iox;
            IH = ih - 2 * ioy;
        }
        TW = tw;
        TH = th;
        if (th != 0) {
            TW = tw - tox;
            TH = th - 2 * toy;
        }
        // The caption is fitted first and the image gets only the width left over, so in a narrow
        // button the image shrinks before the caption does.
        FitToRoom(W, tox, TW, tw2);
        FitToRoom(H, 2 * toy, TH, th2);
        const int R = W - TW;
        FitToRoom(R, 2 * iox, IW, iw2);
        FitToRoom(H, 2 * ioy, IH, ih2);
        // With no image left to supply the second margin, the caption takes both out of its own
        // cell.
        if (iw2 == 0)
            tw2 = std::max(0, TW + 2 * tox);
        nImageLeft = -iox;
        nTextLeft = -tox;
        // Right alignment puts the image after the caption; the other alignments put it first. An
        // image of 16 with an offset of -3 is drawn at 3 and has a cell of 22, so the caption
        // starts at 22, 3 pixels past the image.
        if (dwHorizontal == BS_RIGHT) {
            if (TW != 0)
                nImageLeft = TW - iox;
        } else if (IW != 0) {
            nTextLeft = IW;
        }
        // Centres the cell and then steps over its margin: with H = 40, a cell of 22 and an offset
        // of -3 the top is 9 + 3 = 12, which leaves 12 below an image 16 high.
        nImageTop = Half(H - IH) - ioy;
        nTextTop = Half(H - TH) - toy;
    } else {
        TW = tw;
        TH = th;
        if (tw != 0 && th != 0) {
            TW = tw - 2 * tox;
            TH = th - toy;
        }
        if (iw != 0 && ih != 0) {
            IW = iw - 2 * iox;
            IH = ih - 2 * ioy;
            FitToRoom(H, toy, TH, th2);
        } else {
            IW = iw;
            IH = ih;
            if (tw != 0 && th != 0)
                TH -= toy;
            FitToRoom(H, 2 * toy, TH, th2);
        }
        FitToRoom(W, 2 * tox, TW, tw2);
        FitToRoom(W, 2 * iox, IW, iw2);
        // Stacked parts share the height, and here too the caption is served before the image.
        const int R = H - TH;
        FitToRoom(R, 2 * ioy, IH, ih2);
        if (dwHorizontal == BS_LEFT) {
            nImageLeft = -iox;
            nTextLeft = -tox;
        } else if (dwHorizontal == BS_RIGHT) {
            // Keeps the right margin: with W = 100, an offset of -3 and a caption of 40 in a cell
            // of 46, the text runs from 57 to 97.
            nTextLeft = W - tox - TW;
            nImageLeft = W - iox - IW;
        } else {
            nTextLeft = Half(W - TW) - tox;
            nImageLeft = Half(W - IW) - iox;
        }
        if (dwVertical == BS_TOP) {
            nImageTop = -ioy;
            // The image cell already includes the gap below the image, so the caption follows it
            // directly.
            nTextTop = IH > 0 ? IH : -toy;
        } else if (dwVertical == BS_BOTTOM) {
            nImageTop = H - ih2 + ioy;
            nTextTop = IH == 0 ? H - th2 + toy : -toy;
        } else {
            // Centres the cells as one group; under BS_VCENTER this is reached only when the image
            // or the caption has no width.
            const int M = Half(H - IH - TH);
            nImageTop = M - ioy;
            nTextTop = IH > 0 ? M + IH : M - toy;
        }
    }

    // An empty rectangle tells DrawImage and DrawText to draw nothing.
    rectImage.SetRectEmpty();
    if (iw2 != 0 && ih2 != 0)
        rectImage.SetRect(nImageLeft, nImageTop, nImageLeft + iw2, nImageTop + ih2);
    rectText.SetRectEmpty();
    if (tw2 != 0 && th2 != 0)
        rectText.SetRect(nTextLeft, nTextTop, nTextLeft + tw2, nTextTop + th2);

    // Only one shift applies: pressed wins over checked, and checked over hovering. Image and
    // caption move together.
    CPoint ptShift(0, 0);
    if (nState & ODS_SELECTED)
        ptShift = m_ptPressedDownOffset;
    else if (IsChecked())
        ptShift = m_ptCheckedOffset;
    else if ((nState & ODS_DISABLED) == 0 && m_bHyperLook && m_bMouseOver)
        ptShift = m_ptHyperOffset;
    if (!rectImage.IsRectEmpty())
        rectImage.OffsetRect(ptShift);
    if (!rectText.IsRectEmpty())
        rectText.OffsetRect(ptShift);
}

// Painting.

void COXBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HDC hTargetDC = lpDrawItemStruct->hDC;
    const CRect rectItem = lpDrawItemStruct->rcItem;
    UINT nState = lpDrawItemStruct->itemState;
    HDC hMemDC = ::CreateCompatibleDC(hTargetDC);
    if (hMemDC == nullptr)
        return;
    // The off-screen bitmap is made again only when the size or the kind of target changes.
    const int nBits = TargetFormat(hTargetDC);
    if (m_hOffscreen == nullptr || m_sizeOffscreen != rectItem.Size() ||
        m_nOffscreenBits != nBits) {
        if (m_hOffscreen != nullptr)
            ::DeleteObject(m_hOffscreen);
        // Must be made from the target DC: a new memory DC holds a monochrome bitmap, and a bitmap
        // compatible with it would lose all colour.
        m_hOffscreen = ::CreateCompatibleBitmap(hTargetDC, rectItem.Width(), rectItem.Height());
        m_sizeOffscreen = rectItem.Size();
        m_nOffscreenBits = nBits;
    }
    // The handle stays null after a failure, so the next paint tries again even if the size has
    // not changed.
    if (m_hOffscreen == nullptr) {
        ::DeleteDC(hMemDC);
        return;
    }
    HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, m_hOffscreen);
    HGDIOBJ hOldFont = ::SelectObject(hMemDC, ::GetCurrentObject(hTargetDC, OBJ_FONT));
    CDC memDC;
    memDC.Attach(hMemDC);

    m_strPaintText = GetText();
    // From here on GetTextSize measures with this DC, so layout and drawing use the same font. It
    // must be cleared before the DC is deleted, or a later measurement would use a dead handle.
    m_hPaintDC = hMemDC;

    CRect rect(0, 0, rectItem.Width(), rectItem.Height());
    // Pseudo-disabled buttons draw disabled although their window is enabled.
    if (IsWindowEnabled())
        nState &= ~ODS_DISABLED;
    else
        nState |= ODS_DISABLED;
    const CSize reserved = GetReservedSpace();
    CRect rectButton = rect;
    // Image and caption are laid out without the arrow strip, while DrawButton below gets the full
    // rectangle, so the frame surrounds both.
    rectButton.right -= reserved.cx;
    rectButton.bottom -= reserved.cy;
    CRect rectButtonOut, rectImage, rectText;
    DistributeSpace(nState, rectButton, rectButtonOut, rectImage, rectText);
    CPalette* pOldPalette = nullptr;
    SelectPalette(&memDC, nState, rectButtonOut, pOldPalette);
    DrawButton(&memDC, nState, rect);
    DrawImage(&memDC, nState, &m_images, rectImage);
    DrawText(&memDC, nState, GetText(), rectText);
    if (HasDropDownArrow()) {
        // The offset subtracted here is added back to the right edge below. With a width of 12 and
        // an offset of -3 the strip is 15 wide, the arrow gets 12 and 3 remain as the right
        // margin.
        CRect rectArrow(rectButton.right, rectButton.top,
                        rectButton.right + m_nDropDownArrowWidth - m_ptArrowOffset.x,
                        rectButton.bottom);
        rectArrow.top -= m_ptArrowOffset.y;
        rectArrow.bottom += m_ptArrowOffset.y;
        rectArrow.right += m_ptArrowOffset.x;
        DrawDropDownArrow(&memDC, nState, rectArrow);
    }
    if (nState & ODS_FOCUS)
        DrawFocusRectangle(&memDC, nState, rect, rectImage);
    if (::IsWindow(m_animation.GetSafeHwnd())) {
        // The animation is a child window that paints itself, so it is only moved into the image
        // area and asked to repaint.
        m_animation.SetWindowPos(nullptr, rectImage.left + 1, rectImage.top + 1, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_animation.Invalidate();
    }

    // The target needs the same palette as the memory DC before the transfer, or colours on a
    // palette display would be mapped wrongly.
    HPALETTE hOldTargetPalette =
        ::SelectPalette(hTargetDC, (HPALETTE)::GetCurrentObject(hMemDC, OBJ_PAL), FALSE);
    ::RealizePalette(hTargetDC);
    ::BitBlt(hTargetDC, rectItem.left, rectItem.top, rectItem.Width(), rectItem.Height(), hMemDC, 0,
             0, SRCCOPY);

    RestorePalette(&memDC, nState, rectButtonOut, pOldPalette);
    m_hPaintDC = nullptr;
    // Without this the CDC destructor would delete the DC too. The old bitmap is then put back so
    // that the cached one is free to be selected or deleted at the next paint.
    memDC.Detach();
    ::SelectObject(hMemDC, hOldFont);
    ::SelectObject(hMemDC, hOldBitmap);
    if (hOldTargetPalette != nullptr)
        ::SelectPalette(hTargetDC, hOldTargetPalette, FALSE);
    ::DeleteDC(hMemDC);
}

void COXBitmapButton::SelectPalette(CDC* pDC, UINT /*nState*/, CRect /*rectButton*/,
                                    CPalette*& pOldPalette)
{
    // Null tells RestorePalette that there is nothing to put back.
    pOldPalette = nullptr;
    if (m_palette.m_hObject == nullptr)
        return;
    pOldPalette = pDC->SelectPalette(&m_palette, FALSE);
    pDC->RealizePalette();
}

void COXBitmapButton::RestorePalette(CDC* pDC, UINT /*nState*/, CRect /*rectButton*/,
                                     CPalette* pOldPalette)
{
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
}

void COXBitmapButton::DrawButton(CDC* pDC, UINT nState, CRect rectButton)
{
    // The hyper look has no frame; the captured piece of the parent is drawn so that the button
    // appears transparent.
    if (m_bHyperLook) {
        if (m_bBackgroundCaptured)
            m_background.Draw(pDC, 0, rectButton.TopLeft(), ILD_TRANSPARENT);
        return;
    }
    UINT nFrame = DFCS_BUTTONPUSH;
    // The order of these tests is the priority of the states: indeterminate, checked, pressed,
    // flat, disabled, focused. Only the first match shapes the frame.
    if (IsIndeterminate()) {
        nFrame |= DFCS_PUSHED;
    } else if (IsChecked() && ((m_bTrackLook && m_bMouseOver) || IsDropDownButton())) {
        nFrame |= DFCS_PUSHED;
    } else if (IsChecked()) {
        nFrame |= DFCS_CHECKED;
    } else if (nState & ODS_SELECTED) {
        nFrame |= DFCS_PUSHED;
    } else if (m_bTrackLook && (!m_bMouseOver || (nState & ODS_DISABLED))) {
        // A flat button shows no frame until the pointer is over it, and none at all while
        // disabled.
        pDC->FillSolidRect(rectButton, m_defaultButtonColor);
        return;
    } else if (nState & ODS_DISABLED) {
        nFrame |= DFCS_INACTIVE;
    } else if ((nState & ODS_FOCUS) && !m_bTrackLook) {
        // Room for the default-button frame.
        rectButton.DeflateRect(1, 1);
    }
    pDC->DrawFrameControl(rectButton, DFC_BUTTON, nFrame);
}

void COXBitmapButton::DrawImage(CDC* pDC, UINT nState, CImageList* pImageList, CRect rectImage)
{
    if (pImageList == nullptr || pImageList->m_hImageList == nullptr || rectImage.Width() <= 0 ||
        rectImage.Height() <= 0)
        return;
    // In the hyper look the disabled image and the inactive image for a missing pointer are
    // skipped; only the indeterminate state replaces the normal image there.
    int nIndex = m_nNormalImageIndex;
    if (!m_bHyperLook && (nState & ODS_DISABLED))
        nIndex = m_nDisabledImageIndex;
    else if (m_bTrackLook && !m_bHyperLook && !m_bMouseOver && (nState & ODS_SELECTED) == 0)
        nIndex = m_nInactiveImageIndex;
    else if (IsIndeterminate())
        nIndex = m_nInactiveImageIndex;
    // Lets a list with fewer images serve every state, by falling back to the normal one.
    if (nIndex >= pImageList->GetImageCount())
        nIndex = m_nNormalImageIndex;
    // The rectangle gives only the position; the image is neither scaled nor clipped to it.
    pImageList->Draw(pDC, nIndex, rectImage.TopLeft(), ILD_TRANSPARENT);
}

BOOL CALLBACK COXBitmapButton::DrawDisabledTextProc(HDC hDC, LPARAM lData, WPARAM /*wData*/, int cx,
                                                    int cy)
{
    // Windows calls this directly and not through an MFC message map, so the module state has to
    // be set before MFC objects are used.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    const CaptionContext* pContext = reinterpret_cast<const CaptionContext*>(lData);
    HGDIOBJ hOldFont = pContext->hFont != nullptr ? ::SelectObject(hDC, pContext->hFont) : nullptr;
    RECT rect = {0, 0, cx, cy};
    ::DrawTextA(hDC, *pContext->pText, -1, &rect, pContext->nFormat);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    // FALSE would make DrawState fail and send DrawText to its GrayString fallback.
    return TRUE;
}

BOOL CALLBACK COXBitmapButton::GrayTextProc(HDC hDC, LPARAM lData, int /*nCount*/)
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    const CaptionContext* pContext = reinterpret_cast<const CaptionContext*>(lData);
    HGDIOBJ hOldFont = pContext->hFont != nullptr ? ::SelectObject(hDC, pContext->hFont) : nullptr;
    // GrayString passes no size to its callback, so the clip box of the DC serves as the area to
    // draw in.
    RECT rect;
    ::GetClipBox(hDC, &rect);
    const UINT nFormat = (pContext->nFormat & DT_WORDBREAK) ? DT_WORDBREAK : DT_SINGLELINE;
    ::DrawTextA(hDC, *pContext->pText, -1, &rect, nFormat);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    return TRUE;
}

void COXBitmapButton::DrawText(CDC* pDC, UINT nState, CString sText, CRect rectText)
{
    if (sText.IsEmpty() || rectText.Width() <= 0 || rectText.Height() <= 0)
        return;
    const DWORD dwStyle = GetStyle();
    // DT_VCENTER works only together with DT_SINGLELINE. Wrapped text starts at the top of its
    // rectangle, so its vertical place comes from DistributeSpace.
    UINT nFormat = DT_VCENTER | ((dwStyle & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    const DWORD dwHorizontal = GetHorizontalAlignment();
    nFormat |= dwHorizontal == BS_LEFT ? DT_LEFT : dwHorizontal == BS_RIGHT ? DT_RIGHT : DT_CENTER;
    HDC hDC = pDC->GetSafeHdc();
    const COLORREF clrOldText = ::SetTextColor(hDC, m_clrText);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    if (!m_bHyperLook && (nState & ODS_DISABLED)) {
        const CString text = GetText();
        CaptionContext context = {&text, nFormat, (HFONT)::GetCurrentObject(hDC, OBJ_FONT)};
        // DrawState has the callback draw the caption and then applies the disabled effect to the
        // result. If it fails, the caption is greyed through GrayString instead.
        if (!::DrawStateA(hDC, nullptr, DrawDisabledTextProc, (LPARAM)&context, 0, rectText.left,
                          rectText.top, rectText.Width(), rectText.Height(),
                          DST_COMPLEX | DSS_DISABLED)) {
            HBRUSH hGray = ::CreateSolidBrush(::GetSysColor(COLOR_GRAYTEXT));
            ::GrayStringA(hDC, hGray, GrayTextProc, (LPARAM)&context, 0, rectText.left,
                          rectText.top, rectText.Width(), rectText.Height());
            ::DeleteObject(hGray);
        }
    } else {
        // These cases override m_clrText, which was selected above and remains in use for all
        // other enabled states.
        if (IsIndeterminate())
            ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNSHADOW));
        else if (!m_bHyperLook && m_bTrackLook && !m_bMouseOver)
            ::SetTextColor(hDC, RGB(0, 0, 0));
        ::DrawTextA(hDC, sText, -1, rectText, nFormat);
    }
    ::SetBkMode(hDC, nOldMode);
    ::SetTextColor(hDC, clrOldText);
}

void COXBitmapButton::DrawFocusRectangle(CDC* pDC, UINT nState, CRect rectButton, CRect rectImage)
{
    HDC hDC = pDC->GetSafeHdc();
    if (m_bHyperLook) {
        CRect rectMark = rectImage.IsRectEmpty() ? rectButton : rectImage;
        // Shrinks the area evenly to the wanted mark: 32 wide with a mark of 10 loses 11 on each
        // side. An odd difference leaves the mark one pixel larger.
        rectMark.DeflateRect(Half(rectMark.Width() - m_szHyperFocus.cx),
                             Half(rectMark.Height() - m_szHyperFocus.cy));
        HGDIOBJ hOldPen = ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
        // A hollow brush keeps the image visible inside the ellipse. Stock objects need no
        // deletion.
        HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(HOLLOW_BRUSH));
        ::Ellipse(hDC, rectMark.left, rectMark.top, rectMark.right, rectMark.bottom);
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
    } else {
        CRect rectFocus = rectButton;
        rectFocus.InflateRect(m_ptInnerFocusOffset.x, m_ptInnerFocusOffset.y);
        ::DrawFocusRect(hDC, rectFocus);
    }
    // The black default-button frame is left out for flat, checked and indeterminate buttons.
    if (m_bTrackLook || IsChecked() || IsIndeterminate())
        return;
    CRect rectFrame = rectButton;
    rectFrame.InflateRect(m_ptOuterFocusOffset.x, m_ptOuterFocusOffset.y);
    ::FrameRect(hDC, rectFrame, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    if (nState & ODS_SELECTED) {
        // A pressed button gets a second frame, one pixel inside the black one. The system brush
        // is shared and must not be deleted.
        rectFrame.DeflateRect(1, 1);
        HBRUSH hShadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
        ::FrameRect(hDC, rectFrame, hShadow);
    }
}

// Creates the font on first use and keeps it, so callers must not delete the handle. After a
// failure the member is still null and the next call tries again.
HFONT COXBitmapButton::GetArrowFont()
{
    if (m_hArrowFont == nullptr)
        m_hArrowFont = CreateArrowFont();
    return m_hArrowFont;
}

int COXBitmapButton::GetDropDownArrowWidth()
{
    HFONT hFont = GetArrowFont();
    if (hFont == nullptr)
        return 0;
    // The screen DC allows measuring before the button has a window.
    HDC hScreen = ::GetDC(nullptr);
    HGDIOBJ hOldFont = ::SelectObject(hScreen, hFont);
    SIZE size = {0, 0};
    const int nWidth = ::GetTextExtentPoint32A(hScreen, "6", 1, &size) ? size.cx : 0;
    ::SelectObject(hScreen, hOldFont);
    ::ReleaseDC(nullptr, hScreen);
    return nWidth;
}

void COXBitmapButton::DrawDropDownArrow(CDC* pDC, UINT nState, CRect rectArrow)
{
    if (!HasDropDownArrow())
        rectArrow.SetRectEmpty();
    HDC hDC = pDC->GetSafeHdc();
    if (m_bDrawDropdownSeparator && (!m_bTrackLook || m_bMouseOver)) {
        // A groove 2 pixels wide just left of the arrow's area, dark on its left and light on its
        // right side. A flat button shows it only under the pointer.
        CRect rectSeparator(rectArrow.left - 3, rectArrow.top, rectArrow.left - 1,
                            rectArrow.bottom);
        pDC->Draw3dRect(rectSeparator, ::GetSysColor(COLOR_BTNSHADOW),
                        ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    rectArrow.left -= 1;
    // The arrow follows the pressed and checked shifts of the image and caption, but not the hover
    // shift.
    if (nState & ODS_SELECTED)
        rectArrow.OffsetRect(m_ptPressedDownOffset);
    else if (IsChecked())
        rectArrow.OffsetRect(m_ptCheckedOffset);
    HFONT hFont = GetArrowFont();
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    COLORREF clrOldText = ::GetTextColor(hDC);
    if (nState & ODS_DISABLED)
        ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNSHADOW));
    ::DrawTextA(hDC, (m_dwStyleEx & BXS_ARROW_RIGHT) ? "8" : "6", 1, rectArrow,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetTextColor(hDC, clrOldText);
    ::SetBkMode(hDC, nOldMode);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
}

// Hyper-look background.

BOOL COXBitmapButton::AdjustBackground()
{
    CWnd* pParent = ::IsWindow(m_hWnd) ? GetParent() : nullptr;
    if (pParent == nullptr)
        return FALSE;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectCapture = rectWindow;
    ScreenToClient(rectCapture);
    CRect rectParent;
    pParent->GetWindowRect(rectParent);
    // The parent's window DC starts at the corner of its whole window, title bar and border
    // included, so screen positions of the windows are subtracted. A borderless button at 150 in a
    // parent at 100 is copied from 50.
    const CPoint ptSource(rectCapture.left + rectWindow.left - rectParent.left,
                          rectCapture.top + rectWindow.top - rectParent.top);
    const int cx = rectCapture.Width(), cy = rectCapture.Height();
    if (cx <= 0 || cy <= 0)
        return FALSE;

    HDC hParentDC = ::GetWindowDC(pParent->m_hWnd);
    if (hParentDC == nullptr)
        return FALSE;
    HDC hMemDC = ::CreateCompatibleDC(hParentDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hParentDC, cx, cy);
    BOOL bCaptured = FALSE;
    if (hMemDC != nullptr && hBitmap != nullptr) {
        // The bitmap must be out of the DC again before the image list reads it, since a bitmap
        // still selected in a DC cannot be added.
        HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
        ::BitBlt(hMemDC, 0, 0, cx, cy, hParentDC, ptSource.x, ptSource.y, SRCCOPY);
        ::SelectObject(hMemDC, hOld);
        // The old list has to go first, because Create expects an object without a list.
        m_background.DeleteImageList();
        // The picture counts as captured only if it became image 0, the index that DrawButton
        // draws; a failed add returns -1.
        bCaptured = m_background.Create(cx, cy, ILC_COLORDDB, 0, 1) &&
                    ImageList_AddMasked(m_background.m_hImageList, hBitmap, 0xFFFFFFFF) == 0;
    }
    // The list keeps its own copy.
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    if (hMemDC != nullptr)
        ::DeleteDC(hMemDC);
    ::ReleaseDC(pParent->m_hWnd, hParentDC);
    return bCaptured;
}

BOOL COXBitmapButton::RegrabBackground()
{
    // Cleared first so that an old capture cannot pass for a new one. Nothing here copies pixels
    // directly: the result is whatever the handling of the hide and show leaves in this flag.
    m_bBackgroundCaptured = FALSE;
    if (!::IsWindow(m_hWnd))
        return FALSE;
    // Hiding the window takes the focus away from it, so the focus is noted here and given back
    // afterwards.
    const BOOL bFocus = ::GetFocus() == m_hWnd;
    ShowWindow(SW_HIDE);
    ShowWindow(SW_SHOWNA);
    if (bFocus)
        SetFocus();
    return m_bBackgroundCaptured;
}
