/*
 * Paints a button whose picture has an alpha channel. SetAlphaImage builds a colour and a gray
 * bitmap from a resource, which the object owns until they are replaced or it is destroyed.
 * DrawButton turns the button's state into a face and a skin state, then lets the skin object or
 * plain GDI calls paint it. DrawImage blends the bitmap that suits the state, or leaves the work
 * to COXBitmapButton while m_bAlphaActive is off.
 */
#include "AlphaButton.h"

#include "AlphaHelper.h"
#include "Wbocx.h"

namespace {

// The faces DrawButton can paint without a skin. A skin gets just one of the four numbers below,
// so several faces share a number.
enum FaceKind {
    FACE_PUSHED,
    FACE_CHECKED,
    FACE_SUNKEN,
    FACE_FLAT,
    FACE_INACTIVE,
    FACE_FOCUS,
    FACE_RAISED,
    FACE_PLAIN
};

// Skin states of the faces.
const short kSkinNormal = 0;
const short kSkinPressed = 1;
const short kSkinDisabled = 2;
const short kSkinFocus = 3;

const BYTE kOpaque = 255;
// 180 of 255 is about 71 percent opacity, used for a track-look button that is neither hovered nor
// pressed.
const BYTE kAtRest = 180;

}  // namespace

CAlphaButton::CAlphaButton(int nParam)
    : m_nParam(nParam), m_hBitmap(nullptr), m_hGrayBitmap(nullptr), m_nImageSize(0),
      m_pSkin(CAlphaHelper::m_pSkinObject), m_bAlphaAvailable(!glAlphaHelper.IsRestrictedOS()),
      m_bAlphaActive(FALSE)
{}

CAlphaButton::~CAlphaButton()
{
    DeleteAlphaImages();
}

void CAlphaButton::DeleteAlphaImages()
{
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
    if (m_hGrayBitmap != nullptr)
        ::DeleteObject(m_hGrayBitmap);
    // Clearing the handles makes a second call harmless, and switching m_bAlphaActive off keeps
    // DrawImage away from deleted bitmaps.
    m_hBitmap = nullptr;
    m_hGrayBitmap = nullptr;
    m_bAlphaActive = FALSE;
}

void CAlphaButton::SetAlphaImage(HINSTANCE hInstance, LPCSTR lpszType, UINT nID)
{
    if (hInstance == nullptr)
        hInstance = ::GetModuleHandleA(nullptr);
    // The old bitmaps go first because the build below receives the same two handle variables and
    // their old values would be lost.
    DeleteAlphaImages();
    const BOOL bBuilt = BuildBitmap(hInstance, lpszType, nID, m_hBitmap, m_hGrayBitmap, TRUE);
    // Alpha painting needs a successful build, a colour bitmap and a system that allows it;
    // otherwise the base class draws the image. A missing gray bitmap does not prevent it.
    m_bAlphaActive = bBuilt && m_hBitmap != nullptr && m_bAlphaAvailable;
    // The image may be set before the window is created, when there is nothing to repaint.
    if (::IsWindow(m_hWnd))
        Invalidate();
}

BOOL CAlphaButton::BuildBitmap(HINSTANCE hInstance, LPCSTR lpszType, UINT nID, HBITMAP& hBitmap,
                               HBITMAP& hGrayBitmap, BOOL bPremultiply)
{
    return glAlphaHelper.BuildBitmap(hInstance, lpszType, nID, hBitmap, hGrayBitmap, m_nImageSize,
                                     bPremultiply, TRUE);
}

void CAlphaButton::DrawButton(CDC* pDC, UINT nState, CRect rect)
{
    // The hyperlink look has no face: the captured background is put back, and without one nothing
    // is painted.
    if (m_bHyperLook) {
        if (m_bBackgroundCaptured)
            m_background.Draw(pDC, 0, rect.TopLeft(), ILD_TRANSPARENT);
        return;
    }
    const BOOL bDisabled = (nState & ODS_DISABLED) != 0;
    FaceKind face;
    short nSkinState;
    // The first matching test wins, so the order is the priority. A checked button that is also
    // disabled gets the checked face here, not the inactive one.
    if (IsIndeterminate() ||
        (IsChecked() && ((m_bTrackLook && m_bMouseOver) || IsDropDownButton()))) {
        face = FACE_PUSHED;
        nSkinState = kSkinPressed;
    } else if (IsChecked()) {
        face = FACE_CHECKED;
        nSkinState = kSkinPressed;
    } else if (nState & ODS_SELECTED) {
        face = m_bTrackLook ? FACE_SUNKEN : FACE_PUSHED;
        nSkinState = kSkinPressed;
    } else if (m_bTrackLook && (!m_bMouseOver || bDisabled)) {
        // With track look the button stays flat until the mouse is over it, even when it has the
        // focus, and a disabled one stays flat under the mouse too.
        face = FACE_FLAT;
        nSkinState = kSkinDisabled;
    } else if (bDisabled) {
        face = FACE_INACTIVE;
        nSkinState = kSkinDisabled;
    } else if (nState & ODS_FOCUS) {
        face = m_bTrackLook ? FACE_RAISED : FACE_FOCUS;
        nSkinState = kSkinFocus;
    } else if (m_bTrackLook && m_bMouseOver) {
        // Reached by an enabled track-look button under the mouse: the flat test above fails, and
        // it is neither pressed nor focused.
        face = FACE_RAISED;
        nSkinState = kSkinNormal;
    } else {
        face = FACE_PLAIN;
        nSkinState = kSkinNormal;
    }

    HDC hDC = pDC->GetSafeHdc();
    // The parent can prepare the DC's colours before the face is painted; the brush it returns is
    // not used. The same message goes out again after the face, whose drawing may have changed
    // those colours.
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_CTLCOLORBTN, (WPARAM)hDC, (LPARAM)m_hWnd);
    // A skin replaces the whole GDI face, so nSkinState counts here and face does not.
    if (m_pSkin != nullptr) {
        long rectSkin[4] = {rect.left, rect.top, rect.right, rect.bottom};
        m_pSkin->DrawSkinnedItemEx(-1, rectSkin, nSkinState, 0, (long)hDC, (long)hDC);
    } else {
        switch (face) {
        case FACE_PUSHED:
            pDC->DrawFrameControl(rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
            break;
        case FACE_CHECKED:
            pDC->DrawFrameControl(rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED);
            break;
        case FACE_SUNKEN:
            DrawBorder(pDC, rect, TRUE);
            break;
        case FACE_FLAT:
            pDC->FillSolidRect(rect, m_defaultButtonColor);
            break;
        case FACE_INACTIVE:
            pDC->DrawFrameControl(rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_INACTIVE);
            break;
        case FACE_FOCUS: {
            // No default-button frame comes to fill the ring around the smaller face.
            pDC->FillSolidRect(rect, m_defaultButtonColor);
            CRect rectFace = rect;
            // Leaves a ring one pixel wide: a 75 by 23 button gets a 73 by 21 face.
            rectFace.DeflateRect(1, 1);
            pDC->DrawFrameControl(rectFace, DFC_BUTTON, DFCS_BUTTONPUSH);
            break;
        }
        case FACE_RAISED:
            DrawBorder(pDC, rect, FALSE);
            break;
        case FACE_PLAIN:
            pDC->DrawFrameControl(rect, DFC_BUTTON, DFCS_BUTTONPUSH);
            break;
        }
    }
    if (pParent != nullptr)
        pParent->SendMessage(WM_CTLCOLORBTN, (WPARAM)hDC, (LPARAM)m_hWnd);
}

void CAlphaButton::DrawBorder(CDC* pDC, CRect rect, BOOL bSunken)
{
    pDC->FillSolidRect(rect, m_defaultButtonColor);
    COLORREF clrBottomRight = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF clrTopLeft = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Swapping the two colours moves the shadow to the top left, which makes the face look pressed
    // in.
    if (bSunken) {
        const COLORREF clrSwap = clrBottomRight;
        clrBottomRight = clrTopLeft;
        clrTopLeft = clrSwap;
    }
    HDC hDC = pDC->GetSafeHdc();
    HPEN hBottomRight = ::CreatePen(PS_SOLID, 1, clrBottomRight);
    HPEN hTopLeft = ::CreatePen(PS_SOLID, 1, clrTopLeft);
    // LineTo leaves out its end point, so the two paths meet without overlapping. In a 10 by 10
    // rectangle at 0,0 the first runs from 9,0 by 9,9 and stops before 0,9, where the second
    // starts; that one stops before 9,0. The old pen is selected again before the new ones are
    // deleted, as a pen still selected in a DC must not be deleted.
    HGDIOBJ hOldPen = ::SelectObject(hDC, hBottomRight);
    ::MoveToEx(hDC, rect.right - 1, rect.top, nullptr);
    ::LineTo(hDC, rect.right - 1, rect.bottom - 1);
    ::LineTo(hDC, rect.left, rect.bottom - 1);
    ::SelectObject(hDC, hTopLeft);
    ::MoveToEx(hDC, rect.left, rect.bottom - 1, nullptr);
    ::LineTo(hDC, rect.left, rect.top);
    ::LineTo(hDC, rect.right - 1, rect.top);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hTopLeft);
    ::DeleteObject(hBottomRight);
}

void CAlphaButton::DrawImage(CDC* pDC, UINT nState, CImageList* pImageList, CRect rect)
{
    if (!m_bAlphaActive) {
        COXBitmapButton::DrawImage(pDC, nState, pImageList, rect);
        return;
    }
    HBITMAP hImage = m_hBitmap;
    BYTE nOpacity = kAtRest;
    // A disabled button without a gray bitmap falls through to the colour one, with the opacity
    // the next test gives.
    if ((nState & ODS_DISABLED) && m_hGrayBitmap != nullptr) {
        hImage = m_hGrayBitmap;
        nOpacity = kOpaque;
    } else if (!m_bTrackLook || m_bHyperLook || m_bMouseOver || (nState & ODS_SELECTED)) {
        nOpacity = kOpaque;
    }
    HDC hDC = pDC->GetSafeHdc();
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    if (hMemDC == nullptr)
        return;
    HGDIOBJ hOld = ::SelectObject(hMemDC, hImage);
    // The constant opacity scales each pixel's own alpha: 128 at rest becomes about 128 * 180 /
    // 255 = 90. AC_SRC_ALPHA expects premultiplied colours, which SetAlphaImage asks for when
    // building.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, nOpacity, AC_SRC_ALPHA};
    glAlphaHelper.QuarnAlphaBlend(hDC, rect.left, rect.top, m_nImageSize, m_nImageSize, hMemDC, 0,
                                  0, rect.Width(), rect.Height(), blend);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
}

// Left empty so that no focus rectangle is drawn over the image; DrawButton shows the focus
// through its choice of face or skin state.
void CAlphaButton::DrawFocusRectangle(CDC* /*pDC*/, UINT /*nState*/, CRect /*rectButton*/,
                                      CRect /*rectImage*/)
{}
