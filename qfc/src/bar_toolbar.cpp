/*
 * Wraps the Windows toolbar control, which itself holds the buttons; the class adds button and
 * image sizes, the current bitmap and the bar's borders. Reads and writes of a button go through
 * _GetButton and _SetButton, which turn the control's enabled bit into a disabled bit and back.
 * LoadToolBar builds a bar from a resource in a fixed order: buttons, then sizes, then the bitmap,
 * whose image count depends on the image size. During the idle pass OnUpdateCmdUI offers each
 * button to command handlers through CToolCmdUI, and _SetButton leaves unchanged buttons alone.
 */
#include <afxext.h>

#include <qfc/ctlinit.h>

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_MESSAGE(TB_SETBUTTONSIZE, OnSetButtonSize)
    ON_MESSAGE(TB_SETBITMAPSIZE, OnSetBitmapSize)
END_MESSAGE_MAP()

LRESULT CToolBar::OnSetButtonSize(WPARAM, LPARAM lParam)
{
    // The control decides first; the member follows only on success. This keeps CalcSize right
    // when the message is sent to the window directly instead of through SetSizes.
    LRESULT lResult = Default();
    if (lResult)
        m_sizeButton = CSize(LOWORD(lParam), HIWORD(lParam));
    return lResult;
}

LRESULT CToolBar::OnSetBitmapSize(WPARAM, LPARAM lParam)
{
    LRESULT lResult = Default();
    if (lResult)
        m_sizeImage = CSize(LOWORD(lParam), HIWORD(lParam));
    return lResult;
}

namespace {

// The layout of a type-241 resource.
struct ToolBarData {
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
};

// Updates of one toolbar button during the idle pass.
class CToolCmdUI : public CCmdUI {
public:
    // Disabling also releases the button, which could otherwise stay drawn as pressed.
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        CToolBar* pToolBar = static_cast<CToolBar*>(m_pOther);
        UINT nNewStyle = pToolBar->GetButtonStyle(m_nIndex) & ~TBBS_DISABLED;
        if (!bOn)
            nNewStyle = (nNewStyle | TBBS_DISABLED) & ~TBBS_PRESSED;
        pToolBar->SetButtonStyle(m_nIndex, nNewStyle);
    }

    // 0 clears, 1 checks and 2 shows the undetermined state; both bits are removed first, so the
    // two are never set together. TBBS_CHECKBOX is added in each case, so a button becomes a check
    // button the first time a handler calls this.
    void SetCheck(int nCheck) override
    {
        CToolBar* pToolBar = static_cast<CToolBar*>(m_pOther);
        UINT nNewStyle = pToolBar->GetButtonStyle(m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nNewStyle |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNewStyle |= TBBS_INDETERMINATE;
        pToolBar->SetButtonStyle(m_nIndex, nNewStyle | TBBS_CHECKBOX);
    }

    // Buttons take no text from command handlers.
    void SetText(LPCTSTR) override {}
};

}  // namespace

// The default sizes agree with LoadToolBar's rule of image plus 7: 16 x 15 gives 23 x 22.
CToolBar::CToolBar() : m_sizeButton(23, 22), m_sizeImage(16, 15), m_hbmImageWell(nullptr)
{
    // One pixel more above and below than other bars, for easier grabbing.
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

CToolBar::~CToolBar()
{
    // The control draws from the bitmap, so its window must be gone before the bitmap is deleted.
    DestroyWindow();
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

// Sizes and owner may be set before the window exists; they are kept in members and passed to the
// control here.
BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The framework's CBRS bits are saved and then stripped before the CCS flags are added, as the
    // two sets overlap in the low word.
    m_dwStyle = dwStyle & CBRS_ALL;
    if (nID == AFX_IDW_TOOLBAR)
        m_dwStyle |= CBRS_HIDE_INPLACE;
    dwStyle &= ~CBRS_ALL;
    dwStyle |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;

    QfcInitCommonControls(ICC_BAR_CLASSES);
    CRect rect(0, 0, 0, 0);
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The control needs the structure size before any button or bitmap is added, since it tells it
    // which layout of TBBUTTON to expect.
    DefWindowProc(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    if (m_hWndOwner != nullptr)
        DefWindowProc(TB_SETPARENT, (WPARAM)m_hWndOwner, 0);
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

// Before Create only the member is set, and Create passes the owner on. The control sends its
// notifications to the window given with TB_SETPARENT.
void CToolBar::SetOwner(CWnd* pOwnerWnd)
{
    if (m_hWnd != nullptr)
        DefWindowProc(TB_SETPARENT, (WPARAM)pOwnerWnd->GetSafeHwnd(), 0);
    CWnd::SetOwner(pOwnerWnd);
}

// May be called without a window. The messages go straight to the control through DefWindowProc,
// past the handlers above, so the members are set here.
void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (::IsWindow(m_hWnd)) {
        DefWindowProc(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
        DefWindowProc(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
        Invalidate();
    }
}

// Fits the bar to a total height by changing its borders, not its buttons. With 22-pixel buttons
// and no border lines, 31 leaves 9: 4 below and 5 above. Each border line takes two system border
// heights off first. A height smaller than the button gives a negative top border, and both are
// then set to 0.
void CToolBar::SetHeight(int cyHeight)
{
    if (m_dwStyle & CBRS_BORDER_TOP)
        cyHeight -= ::GetSystemMetrics(SM_CYBORDER) * 2;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        cyHeight -= ::GetSystemMetrics(SM_CYBORDER) * 2;
    m_cyBottomBorder = (cyHeight - m_sizeButton.cy) / 2;
    // An odd pixel goes to the top border.
    m_cyTopBorder = cyHeight - m_sizeButton.cy - m_cyBottomBorder;
    if (m_cyTopBorder < 0) {
        m_cyTopBorder = 0;
        m_cyBottomBorder = 0;
    }
    if (::IsWindow(m_hWnd))
        Invalidate();
}

// Returns FALSE at the first step that fails and does not undo earlier ones: if the bitmap cannot
// be loaded, the new buttons and sizes stay.
BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, RT_TOOLBAR);
    if (hRsrc == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const ToolBarData* pData =
        hGlobal != nullptr ? static_cast<const ToolBarData*>(::LockResource(hGlobal)) : nullptr;
    // The checks below run in order: the header fields are read only once the size covers the
    // header. With 5 items the resource must have at least 8 + 10 = 18 bytes.
    DWORD cbData = ::SizeofResource(hInst, hRsrc);
    // A resource shorter than its header and ids, or of another version, is refused.
    if (pData == nullptr || cbData < sizeof(ToolBarData) || pData->wVersion != 1 ||
        cbData < sizeof(ToolBarData) + pData->wItemCount * sizeof(WORD) || pData->wWidth == 0 ||
        pData->wHeight == 0)
        return FALSE;

    // The ids follow the header as 16-bit words and are widened into a copy, because SetButtons
    // takes UINTs.
    const WORD* pItems = reinterpret_cast<const WORD*>(pData + 1);
    std::vector<UINT> ids(pItems, pItems + pData->wItemCount);
    if (!SetButtons(ids.data(), (int)ids.size()))
        return FALSE;
    CSize sizeImage(pData->wWidth, pData->wHeight);
    CSize sizeButton(pData->wWidth + 7, pData->wHeight + 7);
    // Must come before LoadBitmap, since AddReplaceBitmap divides the bitmap's width by the new
    // image width.
    SetSizes(sizeButton, sizeImage);
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInstImageWell = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    HRSRC hRsrcImageWell = ::FindResourceA(hInstImageWell, lpszResourceName, RT_BITMAP);
    if (hRsrcImageWell == nullptr)
        return FALSE;
    // The standard grays, black and white become the current button colours.
    HBITMAP hbmImageWell =
        ::CreateMappedBitmap(hInstImageWell, (INT_PTR)lpszResourceName, 0, nullptr, 0);
    if (hbmImageWell == nullptr)
        return FALSE;
    // On success the bar owns the bitmap; on failure it is still ours to delete.
    if (!AddReplaceBitmap(hbmImageWell)) {
        ::DeleteObject(hbmImageWell);
        return FALSE;
    }
    return TRUE;
}

// On TRUE the bar takes over the bitmap and deletes it later; on FALSE it stays with the caller.
BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    return AddReplaceBitmap(hbmImageWell);
}

// The first bitmap is added, later ones replace it, so the control holds a single bitmap and image
// numbers keep starting at 0.
BOOL CToolBar::AddReplaceBitmap(HBITMAP hbmImageWell)
{
    BITMAP bitmap;
    if (::GetObjectA(hbmImageWell, sizeof(BITMAP), &bitmap) == 0 || m_sizeImage.cx <= 0)
        return FALSE;
    // A bitmap 80 pixels wide with 16-pixel images holds 5; a remainder narrower than one image is
    // not counted.
    int nButtons = bitmap.bmWidth / m_sizeImage.cx;
    BOOL bResult;
    if (m_hbmImageWell == nullptr) {
        TBADDBITMAP addBitmap;
        addBitmap.hInst = nullptr;
        addBitmap.nID = (UINT_PTR)hbmImageWell;
        // The control returns the index of the first new image, which must be 0 for the numbers
        // given out by SetButtons to fit; -1 is its failure value.
        bResult = DefWindowProc(TB_ADDBITMAP, nButtons, (LPARAM)&addBitmap) == 0;
    } else {
        TBREPLACEBITMAP replaceBitmap;
        replaceBitmap.hInstOld = nullptr;
        replaceBitmap.nIDOld = (UINT_PTR)m_hbmImageWell;
        replaceBitmap.hInstNew = nullptr;
        replaceBitmap.nIDNew = (UINT_PTR)hbmImageWell;
        replaceBitmap.nButtons = nButtons;
        bResult = (BOOL)DefWindowProc(TB_REPLACEBITMAP, 0, (LPARAM)&replaceBitmap);
    }
    if (bResult) {
        // The old bitmap is deleted only after the control has switched to the new one, because
        // the replace message still names it.
        if (m_hbmImageWell != nullptr)
            ::DeleteObject(m_hbmImageWell);
        m_hbmImageWell = hbmImageWell;
    }
    return bResult;
}

// Replaces all buttons. With a null lpIDArray the bar gets blank buttons with id 0 and image 0, to
// be filled in through SetButtonInfo.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    // Always deletes index 0, as the remaining buttons move down after each deletion.
    while (nCount--)
        DefWindowProc(TB_DELETEBUTTON, 0, 0);

    TBBUTTON button;
    std::memset(&button, 0, sizeof(TBBUTTON));
    // -1 means no text, while the 0 left by memset would refer to the first string.
    button.iString = -1;
    int iImage = 0;
    for (int i = 0; i < nIDCount; i++) {
        button.fsState = TBSTATE_ENABLED;
        button.idCommand = lpIDArray != nullptr ? (int)lpIDArray[i] : 0;
        if (lpIDArray == nullptr) {
            button.fsStyle = TBSTYLE_BUTTON;
            button.iBitmap = 0;
        } else if (button.idCommand == 0) {
            // A separator's width includes the 8-pixel overlap.
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = 8;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            // Only real buttons use up an image: for the ids 100, 0, 101 they get images 0 and 1,
            // and the separator between them gets none.
            button.iBitmap = iImage++;
        }
        if (!DefWindowProc(TB_ADDBUTTONSA, 1, (LPARAM)&button))
            return FALSE;
    }
    m_nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    return TRUE;
}

// Flips the enabled bit so that a set bit means disabled, as in the TBBS styles, where 0 is a
// plain enabled button. If the control has no such button, the structure stays all zero.
void CToolBar::_GetButton(int nIndex, TBBUTTON* pButton) const
{
    std::memset(pButton, 0, sizeof(TBBUTTON));
    CToolBar* pBar = const_cast<CToolBar*>(this);
    if (pBar->DefWindowProc(TB_GETBUTTON, nIndex, (LPARAM)pButton))
        pButton->fsState ^= TBSTATE_ENABLED;
}

// Writes a button obtained from _GetButton. The enabled bit is flipped back in the caller's
// structure, so that structure must not be passed in a second time.
void CToolBar::_SetButton(int nIndex, TBBUTTON* pButton)
{
    TBBUTTON button;
    std::memset(&button, 0, sizeof(TBBUTTON));
    if (!DefWindowProc(TB_GETBUTTON, nIndex, (LPARAM)&button))
        return;
    // These reserved bytes are zeroed on both sides so that they do not make equal buttons look
    // different in the memcmp.
    button.bReserved[0] = 0;
    button.bReserved[1] = 0;
    pButton->fsState ^= TBSTATE_ENABLED;
    pButton->bReserved[0] = 0;
    pButton->bReserved[1] = 0;
    if (std::memcmp(pButton, &button, sizeof(TBBUTTON)) == 0)
        return;

    // Hidden while the button is replaced, so the bar does not flicker.
    DWORD dwStyle = GetStyle();
    ModifyStyle(WS_VISIBLE, 0);
    // Deleting and inserting at the same index keeps the positions of the other buttons.
    DefWindowProc(TB_DELETEBUTTON, nIndex, 0);
    DefWindowProc(TB_INSERTBUTTONA, nIndex, (LPARAM)pButton);
    // Restores visibility only if the bar had it, so a hidden bar stays hidden.
    ModifyStyle(0, dwStyle & WS_VISIBLE);

    // When a button turns into a separator or back, or a separator changes width, everything after
    // it moves and the whole bar is redrawn. Otherwise the button's own rectangle is enough.
    if (((pButton->fsStyle ^ button.fsStyle) & TBSTYLE_SEP) ||
        ((pButton->fsStyle & TBSTYLE_SEP) && pButton->iBitmap != button.iBitmap)) {
        Invalidate();
    } else {
        RECT rect;
        if (DefWindowProc(TB_GETITEMRECT, nIndex, (LPARAM)&rect))
            InvalidateRect(&rect);
    }
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return (int)const_cast<CToolBar*>(this)->DefWindowProc(TB_COMMANDTOINDEX, nIDFind, 0);
}

// Gives 0 for a separator, and also for a bad index because _GetButton then leaves zeros.
UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    _GetButton(nIndex, &button);
    return (UINT)button.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!const_cast<CToolBar*>(this)->DefWindowProc(TB_GETITEMRECT, nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

// Packs the style into the low word and the state into the high word. A checked, enabled check
// button has style 2 and control state 5; after the flip the state is 1 and the result 0x00010002.
UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    _GetButton(nIndex, &button);
    return MAKELONG(button.fsStyle, button.fsState);
}

// Reads the button first so that its id, image and text survive the change.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button;
    _GetButton(nIndex, &button);
    button.fsStyle = (BYTE)LOWORD(nStyle);
    button.fsState = (BYTE)HIWORD(nStyle);
    _SetButton(nIndex, &button);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    _GetButton(nIndex, &button);
    nID = (UINT)button.idCommand;
    nStyle = MAKELONG(button.fsStyle, button.fsState);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button;
    _GetButton(nIndex, &button);
    button.idCommand = (int)nID;
    button.iBitmap = iImage;
    button.fsStyle = (BYTE)LOWORD(nStyle);
    button.fsState = (BYTE)HIWORD(nStyle);
    _SetButton(nIndex, &button);
}

// Adds up the buttons along the bar's direction and takes one button size across it. Hidden
// buttons count for nothing. Three 23-pixel buttons and an 8-pixel separator give 77 x 22 when
// horizontal.
CSize CToolBar::CalcSize(BOOL bHorz) const
{
    CSize size(0, 0);
    CToolBar* pBar = const_cast<CToolBar*>(this);
    int nCount = (int)pBar->DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nCount; i++) {
        TBBUTTON button;
        std::memset(&button, 0, sizeof(TBBUTTON));
        if (!pBar->DefWindowProc(TB_GETBUTTON, i, (LPARAM)&button) ||
            (button.fsState & TBSTATE_HIDDEN))
            continue;
        // For a separator iBitmap holds its width, not an image number.
        int cxyButton = (button.fsStyle & TBSTYLE_SEP)
                            ? button.iBitmap
                            : (bHorz ? m_sizeButton.cx : m_sizeButton.cy);
        if (bHorz)
            size.cx += cxyButton;
        else
            size.cy += cxyButton;
    }
    if (bHorz)
        size.cy = m_sizeButton.cy;
    else
        size.cx = m_sizeButton.cx;
    return size;
}

// Adds the borders to the buttons' size: with an inside height of -6, 22 becomes 28. Stretching
// replaces the length along the bar by 32767, to be cut down to the room there is.
CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    CSize size = CalcSize(bHorz);
    // The inside of an empty rectangle is negative by the borders' width and height.
    size.cx -= rect.Width();
    size.cy -= rect.Height();
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    // Asked from the control rather than taken from m_nCount, so that buttons added or removed by
    // messages are counted properly.
    state.m_nIndexMax = (UINT)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        TBBUTTON button;
        _GetButton(state.m_nIndex, &button);
        state.m_nID = (UINT)button.idCommand;
        if (button.fsStyle & TBSTYLE_SEP)
            continue;
        // The bar's reflected update first, then its own handlers, then the target's.
        if (CWnd::OnCmdMsg(0, MAKELONG((int)CN_UPDATE_COMMAND_UI, WM_COMMAND + WM_REFLECT_BASE),
                           &state, nullptr))
            continue;
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// Returns the command id of the button under the point, or -1. A result from the base class takes
// precedence.
int CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    int nHit = CControlBar::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    CToolBar* pBar = const_cast<CToolBar*>(this);
    int nButtons = (int)pBar->DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nButtons; i++) {
        CRect rect;
        TBBUTTON button;
        if (!pBar->DefWindowProc(TB_GETITEMRECT, i, (LPARAM)(LPRECT)&rect))
            continue;
        // PtInRect leaves out the right and bottom edges, so they are widened by one. For a button
        // from 0 to 23, x = 23 then hits; where the next button starts there too, the earlier one
        // wins because the loop stops at the first hit.
        ++rect.bottom;
        ++rect.right;
        if (rect.PtInRect(point) && pBar->DefWindowProc(TB_GETBUTTON, i, (LPARAM)&button) &&
            !(button.fsStyle & TBSTYLE_SEP)) {
            // An id of 0 names no command, so there is no tip to look up.
            if (button.idCommand == 0)
                return -1;
            if (pTI != nullptr && pTI->cbSize >= sizeof(TOOLINFO)) {
                pTI->hwnd = m_hWnd;
                pTI->rect = rect;
                pTI->uId = (UINT_PTR)button.idCommand;
                // The tip's text is requested by a notification when it is needed, so no string
                // has to be kept here.
                pTI->lpszText = LPSTR_TEXTCALLBACK;
            }
            return button.idCommand;
        }
    }
    return -1;
}
