/*
 * Implements a toolbar whose buttons carry alpha-blended icons and optional labels, painted over
 * the common control's own output. SetResourceInfo turns resource definitions into records keyed
 * by command, each owning its bitmaps and text. ResetToolBar then rebuilds the control's buttons
 * from a list of commands, in which 0 is a separator, and sizes them from those records. Custom
 * draw notifications lead to DrawBarItem, which looks the record up again and paints skin, icon
 * and label. The definitions must be loaded before a reset, since a command without a record gets
 * no icon, label or width of its own.
 */
#include "AlphaToolBar.h"

#include <string.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "AlphaHelper.h"
#include "AlphaPixels.h"
#include "AlphaToolCmdUI.h"
#include "BlendBitmap.h"
#include "IconDirectory.h"
#include "Wbocx.h"

IMPLEMENT_DYNAMIC(CAlphaToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CAlphaToolBar, CToolBar)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Counts the terminator, so LoadStringA cuts a longer string resource to 2047 characters.
const int kStringBufferSize = 2048;
// Added to the icon size to place a label on the icon's right. The icon itself starts 4 pixels in,
// so 4 pixels remain between the two.
const int kTextLabelMargin = 8;
// Buttons appended at once while a long layout is sized: each append lays out the whole bar too.
const INT_PTR kButtonRun = 256;

// Replaces a pair built earlier in the same walk.
void FilePair(HBITMAP& hColor, HBITMAP& hGray, HBITMAP hNewColor, HBITMAP hNewGray)
{
    // The old handles go before the new ones overwrite them, otherwise a resource with both a 24
    // and a 32 pixel image would leak its first pair.
    QuarnDeleteBitmap(hColor);
    QuarnDeleteBitmap(hGray);
    hColor = hNewColor;
    hGray = hNewGray;
}

}  // namespace

// Custom drawing starts off. SetResourceInfo turns m_bAlphaActive on once there are records to
// paint from, and then only where the system check allowed it.
CAlphaToolBar::CAlphaToolBar()
    : m_mapButtons(10), m_nBarSize(ALPHABAR_LARGE), m_nTextPos(ALPHABAR_TEXTBOTTOM),
      m_nButtonCount(0), m_nDefaultBarSize(ALPHABAR_LARGE), m_nDefaultTextPos(ALPHABAR_TEXTBOTTOM),
      m_pSkin(nullptr), m_bAlphaAvailable(!glAlphaHelper.IsRestrictedOS()), m_bAlphaActive(FALSE),
      m_pTempImageList(nullptr)
{
    // The hash table size has to be set while the map is still empty.
    m_mapButtons.InitHashTable(17);
    m_fontText.CreateFont(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
}

CAlphaToolBar::~CAlphaToolBar()
{
    // The window may still exist at this point, so Cleanup detaches the image list from it before
    // deleting the list.
    Cleanup();
    m_fontText.DeleteObject();
    m_arrDefaultBar.RemoveAll();
    m_mapButtons.RemoveAll();
}

// Command 0 marks a separator and yields no record. The map's record stays owned by the bar and is
// deleted by the next SetResourceInfo or Cleanup, so the pointer must not be kept across either.
TBUTTONINFO* CAlphaToolBar::FindRecord(UINT nCommandID) const
{
    TBUTTONINFO* pInfo = nullptr;
    if (nCommandID == 0 || !m_mapButtons.Lookup(nCommandID, pInfo))
        return nullptr;
    return pInfo;
}

// Releases the label, the bitmaps and the record itself. A null record is accepted, which lets
// SetResourceInfo pass on the result of a failed lookup. The map entry is not touched, so the
// caller has to remove or overwrite it.
void CAlphaToolBar::FreeRecord(TBUTTONINFO* pInfo)
{
    if (pInfo == nullptr)
        return;
    delete[] pInfo->pszText;
    HBITMAP* bitmaps[] = {&pInfo->hLargeBitmap,      &pInfo->hMediumBitmap,
                          &pInfo->hSmallBitmap,      &pInfo->hLargeGrayBitmap,
                          &pInfo->hMediumGrayBitmap, &pInfo->hSmallGrayBitmap};
    for (HBITMAP* phBitmap : bitmaps)
        QuarnDeleteBitmap(*phBitmap);
    delete pInfo;
}

void CAlphaToolBar::FreeRecords()
{
    // Every registration goes, so the well never lends records freed here.
    for (;;) {
        // The array's size shows whether the call took anything out; the loop ends with the first
        // pass that changes nothing.
        INT_PTR nRegistered = CAlphaHelper::m_MapArray.GetSize();
        glAlphaHelper.UnregisterCommandsWell(&m_mapButtons);
        if (CAlphaHelper::m_MapArray.GetSize() == nRegistered)
            break;
    }
    POSITION pos = m_mapButtons.GetStartPosition();
    while (pos != nullptr) {
        UINT nCommandID = 0;
        TBUTTONINFO* pInfo = nullptr;
        m_mapButtons.GetNextAssoc(pos, nCommandID, pInfo);
        // The map stores bare pointers, so RemoveAll alone would leak the records. Until it runs
        // below, the entries dangle and must not be looked up.
        FreeRecord(pInfo);
    }
    m_mapButtons.RemoveAll();
}

// Loads a new set of definitions in place of the old one. The control's buttons are not changed
// here, so ResetToolBar has to follow for the new records to show. A null pInfo leaves the present
// set untouched, whereas a count of 0 empties it.
void CAlphaToolBar::SetResourceInfo(HINSTANCE hIconInstance, HINSTANCE hStringInstance,
                                    BARRESOURCEINFO* pInfo, int nCount, LPCSTR lpszType,
                                    ALPHABARSIZE nSize, ALPHABARTEXTPOS nTextPos)
{
    if (pInfo == nullptr)
        return;
    FreeRecords();
    m_arrDefaultBar.RemoveAll();

    m_pSkin = CAlphaHelper::m_pSkinObject;
    if (m_pSkin != nullptr && ::IsWindow(m_pSkin->GetSafeHwnd()))
        m_pSkin->AddExcludeHwnd((long)m_hWnd);

    m_nButtonCount = 0;
    m_nBarSize = m_nDefaultBarSize = nSize;
    m_nTextPos = m_nDefaultTextPos = nTextPos;

    for (int i = 0; i < nCount; ++i) {
        const BARRESOURCEINFO& definition = pInfo[i];
        TBUTTONINFO* pRecord = new TBUTTONINFO;
        // Zeroing gives null bitmap handles, no text and a zero label size, which is what remains
        // when an icon or string cannot be loaded.
        memset(pRecord, 0, sizeof(TBUTTONINFO));
        pRecord->nLargeSize = 32;
        pRecord->nMediumSize = 24;
        pRecord->nSmallSize = 16;
        pRecord->bRemovable = TRUE;
        pRecord->nState = TBSTATE_ENABLED;

        // Premultiplied colour is requested because DrawBarItem blends with AC_SRC_ALPHA, which
        // expects it. The result is not checked: a record without bitmaps is valid and simply
        // draws no icon.
        BuildBitmaps(hIconInstance, definition.nIconID, lpszType, pRecord->hLargeBitmap,
                     pRecord->hLargeGrayBitmap, pRecord->hSmallBitmap, pRecord->hSmallGrayBitmap,
                     TRUE);

        // This call asks for the length alone; the second one fills a buffer that has room for the
        // terminator.
        int nLength = ExtractString(hStringInstance, definition.nStringID, nullptr);
        if (nLength != 0) {
            pRecord->pszText = new char[nLength + 1];
            ExtractString(hStringInstance, definition.nStringID, pRecord->pszText);
            // Cut before measuring, so that the width covers just the part that is drawn.
            FixString(pRecord->pszText);
            SizeString(pRecord->pszText, pRecord->sizeText);
            pRecord->bNoSelectiveText = definition.bNoSelectiveText;
        }

        pRecord->bRemovable = definition.bRemovable;
        pRecord->nCommandID = definition.nCommandID;
        pRecord->nStyle = definition.nStyle;
        pRecord->dwData = definition.dwData;
        pRecord->nIndex = m_nButtonCount;

        // A later definition of the same command wins; the one it replaces is freed.
        FreeRecord(FindRecord(definition.nCommandID));
        m_mapButtons[definition.nCommandID] = pRecord;

        if (definition.bDefault)
            m_arrDefaultBar.Add(definition.nCommandID);
        ++m_nButtonCount;
    }

    m_bAlphaActive = m_bAlphaAvailable;
    // Registered last, when the map is filled. FreeRecords takes the registration back before it
    // deletes a record.
    glAlphaHelper.RegisterCommandsWell(&m_mapButtons);
}

// Reads one icon directory resource and keeps at most one large and one small pair of colour and
// grey bitmaps. An output is written only for a size that was found, so the caller should pass
// handles already set to null. TRUE means the resource could be read, even when no image in it
// fitted.
BOOL CAlphaToolBar::BuildBitmaps(HINSTANCE hInstance, UINT nIconID, LPCSTR lpszType,
                                 HBITMAP& hLarge, HBITMAP& hLargeGray, HBITMAP& hSmall,
                                 HBITMAP& hSmallGray, BOOL bPremultiply)
{
    if (hInstance == nullptr)
        hInstance = AfxGetResourceHandle();
    if (hInstance == nullptr)
        return FALSE;
    // Each step runs only if the one before it succeeded, so the single null test on pData covers
    // a missing, empty or unloadable resource.
    HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nIconID), lpszType);
    DWORD dwSize = hResource != nullptr ? ::SizeofResource(hInstance, hResource) : 0;
    HGLOBAL hData = dwSize != 0 ? ::LoadResource(hInstance, hResource) : nullptr;
    const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (pData == nullptr)
        return FALSE;

    HBITMAP hNewLarge = nullptr;
    HBITMAP hNewLargeGray = nullptr;
    HBITMAP hNewSmall = nullptr;
    HBITMAP hNewSmallGray = nullptr;
    CQuarnIconDirectory directory(pData, dwSize);
    for (int i = 0; i < directory.GetCount(); ++i) {
        QUARNICONIMAGE image;
        if (!directory.GetImage(i, image))
            continue;
        // Only these widths are handed out; the others are not worth building.
        BOOL bSmall = image.nWidth == 16;
        // Both widths go into the large slot. When a directory holds both, the later entry wins,
        // whichever width it has.
        BOOL bLarge = image.nWidth == 24 || image.nWidth == 32;
        if (!bSmall && !bLarge)
            continue;
        BYTE* pColorBits = nullptr;
        BYTE* pGrayBits = nullptr;
        HBITMAP hColor = QuarnCreateAlphaSection(image.nWidth, pColorBits);
        HBITMAP hGray =
            hColor != nullptr ? QuarnCreateAlphaSection(image.nWidth, pGrayBits) : nullptr;
        // A pair is kept whole or not at all. If the colour section failed, the grey one was not
        // tried and both handles are null here.
        if (hGray == nullptr) {
            QuarnDeleteBitmap(hColor);
            continue;
        }
        QuarnConvertPixels(image.pPixels, pColorBits, pGrayBits,
                           size_t(image.nWidth) * size_t(image.nWidth), bPremultiply,
                           QUARNGRAY_GBR);
        if (bSmall)
            FilePair(hNewSmall, hNewSmallGray, hColor, hGray);
        else
            FilePair(hNewLarge, hNewLargeGray, hColor, hGray);
    }
    if (hNewLarge != nullptr) {
        hLarge = hNewLarge;
        hLargeGray = hNewLargeGray;
    }
    if (hNewSmall != nullptr) {
        hSmall = hNewSmall;
        hSmallGray = hNewSmallGray;
    }
    return TRUE;
}

// Returns the length without the terminator and copies the text only when pszText is given. An ID
// of 0, a missing module and a missing string all yield 0, on which SetResourceInfo allocates
// nothing.
int CAlphaToolBar::ExtractString(HINSTANCE hInstance, UINT nID, char* pszText)
{
    if (nID == 0)
        return 0;
    if (hInstance == nullptr)
        hInstance = AfxGetResourceHandle();
    if (hInstance == nullptr)
        return 0;
    char szBuffer[kStringBufferSize];
    szBuffer[0] = '\0';
    int nLength = ::LoadStringA(hInstance, nID, szBuffer, kStringBufferSize);
    // The caller allocated length + 1 bytes.
    if (pszText != nullptr)
        memcpy(pszText, szBuffer, size_t(nLength) + 1);
    return nLength;
}

// Keeps the text before the first line feed as the label: "Save\nSave the file" becomes "Save".
void CAlphaToolBar::FixString(char* pszText)
{
    if (pszText == nullptr)
        return;
    char* pLineFeed = strchr(pszText, '\n');
    if (pLineFeed != nullptr)
        *pLineFeed = '\0';
}

// Measures with the font that DrawButtonText uses, so the widths derived from it match the drawn
// label. It needs the bar's window for a device context. On failure size keeps its value, which is
// zero for a fresh record.
void CAlphaToolBar::SizeString(char* pszText, SIZE& size)
{
    if (pszText == nullptr)
        return;
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    CFont* pOldFont = pDC->SelectObject(&m_fontText);
    SIZE extent;
    if (::GetTextExtentPoint32A(pDC->m_hAttribDC, pszText, lstrlenA(pszText), &extent)) {
        // Toolbar sizes are given in pixels, so the logical extent is converted to device units.
        pDC->LPtoDP(&extent);
        size = extent;
    }
    pDC->SelectObject(pOldFont);
    ReleaseDC(pDC);
}

// Rebuilds the control from pButtons in order; a null or empty array leaves the bar without
// buttons. The sequence matters: save the states, delete, describe the new buttons, add and size
// them, then lay out the frame. Nothing is written to the registry.
void CAlphaToolBar::ResetToolBar(CArray<UINT, UINT>* pButtons, ALPHABARSIZE nSize,
                                 ALPHABARTEXTPOS nTextPos)
{
    m_nBarSize = nSize;
    m_nTextPos = nTextPos;

    // Every change of the control's buttons lays the whole bar out and invalidates it again,
    // so the buttons come in with as few calls as the sizes allow.
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button;
        memset(&button, 0, sizeof(button));
        // Read without _GetButton, so the enabled bit is as the control has it and can be handed
        // back unchanged below. A command that leaves the bar keeps its last state in the record
        // until it returns.
        if (DefWindowProc(TB_GETBUTTON, i, (LPARAM)&button)) {
            TBUTTONINFO* pInfo = FindRecord((UINT)button.idCommand);
            if (pInfo != nullptr)
                pInfo->nState = button.fsState;
        }
    }
    // Deleting from the end keeps the remaining indexes valid.
    for (int i = nCount - 1; i >= 0; --i)
        DefWindowProc(TB_DELETEBUTTON, i, 0);

    INT_PTR nButtons = pButtons != nullptr ? pButtons->GetSize() : 0;
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nButtons));
    for (INT_PTR i = 0; i < nButtons; ++i) {
        UINT nCommandID = pButtons->GetAt(i);
        TBBUTTON& button = buttons[size_t(i)];
        memset(&button, 0, sizeof(button));
        button.idCommand = (int)nCommandID;
        if (nCommandID == 0) {
            button.fsStyle = TBSTYLE_SEP;
            button.fsState = TBSTATE_ENABLED;
        } else if (TBUTTONINFO* pInfo = FindRecord(nCommandID)) {
            button.fsStyle = (BYTE)pInfo->nStyle;
            button.fsState = (BYTE)pInfo->nState;
        } else {
            // A command without a record, which a stored layout may contain, still gets a plain
            // enabled button.
            button.fsState = TBSTATE_ENABLED;
        }
    }
    // Buttons [nAdded, nEnd) go in with one call.
    INT_PTR nAdded = 0;
    // nAdded is never lowered, so a request for buttons that are already in does nothing. The test
    // also keeps an empty vector from being indexed.
    auto addButtons = [&](INT_PTR nEnd) {
        if (nEnd > nAdded)
            DefWindowProc(TB_ADDBUTTONSA, (WPARAM)(nEnd - nAdded),
                          (LPARAM)&buttons[size_t(nAdded)]);
        nAdded = std::max(nAdded, nEnd);
    };
    // Strings given to the control itself are measured again at every append, which resets the
    // nominal button size: with them, all buttons go in before that size is set.
    if (nTextPos == ALPHABAR_NOTEXT || DefWindowProc(TB_GETSTRINGA, MAKEWPARAM(0, 0), 0) != -1)
        addButtons(nButtons);

    if (nTextPos == ALPHABAR_NOTEXT) {
        // The size value doubles as a pixel count: 32 gives buttons of 42 by 42 in a bar 46 high,
        // with 5 pixels around the icon.
        ReplaceImageList(nSize, nSize);
        // Sent rather than passed to DefWindowProc, so that CToolBar's own handler also records
        // the size for its layout.
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(nSize + 10, nSize + 10));
        SetHeight(nSize + 14);
        POSITION pos = m_mapButtons.GetStartPosition();
        while (pos != nullptr) {
            UINT nCommandID = 0;
            TBUTTONINFO* pInfo = nullptr;
            m_mapButtons.GetNextAssoc(pos, nCommandID, pInfo);
            pInfo->nWidth = nSize + 10;
        }
    } else {
        // Under the icon a strip as high as a menu bar is reserved for the label: size 32 and a
        // menu height of 20 give 56. A label beside the icon adds no height.
        int nHeight =
            nTextPos == ALPHABAR_TEXTBOTTOM ? nSize + 4 + ::GetSystemMetrics(SM_CYMENU) : nSize + 8;
        int nTotalWidth = 0;
        POSITION pos = m_mapButtons.GetStartPosition();
        while (pos != nullptr) {
            UINT nCommandID = 0;
            TBUTTONINFO* pInfo = nullptr;
            m_mapButtons.GetNextAssoc(pos, nCommandID, pInfo);
            switch (nTextPos) {
            case ALPHABAR_TEXTBOTTOM:
                // The wider of label and icon decides, plus 8. At size 32, a 50 pixel label gives
                // 58 and a 20 pixel label gives 40.
                pInfo->nWidth =
                    (pInfo->sizeText.cx > int(nSize) ? int(pInfo->sizeText.cx) : int(nSize)) + 8;
                break;
            case ALPHABAR_SELECTIVETEXT:
                if (pInfo->bNoSelectiveText) {
                    // Icon alone, with 4 pixels free on either side.
                    pInfo->nWidth = nSize + 8;
                    break;
                }
                // A 50 pixel label at size 32 gives 98: 4 before the icon, 32 for it, 4 between,
                // 50 for the label and 8 after it.
                pInfo->nWidth = pInfo->sizeText.cx + nSize + 16;
                break;
            default:
                pInfo->nWidth = pInfo->sizeText.cx + nSize + 16;
                break;
            }
            // The sum takes in records whose command is not on the bar, too. It serves for the
            // average image width: 58 and 40 average 49.
            nTotalWidth += pInfo->nWidth;
        }
        // Without definitions there is no average width to take.
        int nImageWidth = m_nButtonCount > 0 ? nTotalWidth / m_nButtonCount : int(nSize);
        ReplaceImageList(nImageWidth, nHeight - 10);
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(50, nHeight));
        SetHeight(nHeight + 4);
        // The control sizes the first button of a command and lays the bar out each time; later
        // buttons of the command keep the nominal width, so each command is sized once. The
        // buttons go in by runs, each command sized once its run is in: a width then lays out
        // the buttons up to it rather than the whole bar. The nominal size is set by now, and
        // every layout places all buttons afresh, so the bar ends up as if added in one call.
        std::unordered_set<UINT> sized;
        sized.reserve(size_t(m_mapButtons.GetCount()));
        // With 600 buttons the runs are 0 to 255, 256 to 511 and 512 to 599. If the buttons all
        // went in earlier, addButtons does nothing here and just the widths are set.
        for (INT_PTR nFirst = 0; nFirst < nButtons; nFirst += kButtonRun) {
            const INT_PTR nEnd = std::min(nButtons, nFirst + kButtonRun);
            addButtons(nEnd);
            for (INT_PTR i = nFirst; i < nEnd; ++i) {
                UINT nCommandID = pButtons->GetAt(i);
                if (FindRecord(nCommandID) != nullptr && sized.insert(nCommandID).second)
                    ChangeButtonSize(nCommandID);
            }
        }
    }
    // The count kept by the control bar base class is updated by hand, because the buttons were
    // added through DefWindowProc.
    m_nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);

    // The comparison ignores case but looks at the exact class name: a frame class with a runtime
    // name of its own is not laid out from here.
    CWnd* pParent = GetParent();
    if (pParent != nullptr &&
        lstrcmpiA(pParent->GetRuntimeClass()->m_lpszClassName, "cframewnd") == 0)
        static_cast<CFrameWnd*>(pParent)->RecalcLayout(TRUE);
}

// Puts the recorded width on the control's button, which is found by command, so among duplicates
// the first one changes. ResetToolBar has to compute nWidth beforehand; in a fresh record it is 0.
void CAlphaToolBar::ChangeButtonSize(UINT nCommandID)
{
    TBUTTONINFO* pInfo = FindRecord(nCommandID);
    if (pInfo == nullptr)
        return;
    TBBUTTONINFOA info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_SIZE;
    info.cx = (WORD)pInfo->nWidth;
    DefWindowProc(TB_SETBUTTONINFOA, nCommandID, (LPARAM)&info);
}

// The list never receives an image. It gives the control an image size to lay out with, while the
// visible icons come from DrawButtonIcon.
void CAlphaToolBar::ReplaceImageList(int cx, int cy)
{
    // Detached first, so that the control does not refer to a deleted list in between.
    DefWindowProc(TB_SETIMAGELIST, 0, 0);
    DestroyTemporaryImageList();
    m_pTempImageList = new CImageList;
    m_pTempImageList->Create(cx, cy, 0, 8, 5);
    DefWindowProc(TB_SETIMAGELIST, 0, (LPARAM)m_pTempImageList->GetSafeHandle());
}

void CAlphaToolBar::DestroyTemporaryImageList()
{
    if (m_pTempImageList == nullptr)
        return;
    m_pTempImageList->DeleteImageList();
    delete m_pTempImageList;
    m_pTempImageList = nullptr;
}

// Reads a button in the form CToolBar's style code works with, where the flipped bit means
// disabled instead of enabled. A failed read leaves the button zeroed, without the flip. Code that
// hands states back to the control has to read them directly instead.
void CAlphaToolBar::_GetButton(int nIndex, TBBUTTON* pButton) const
{
    memset(pButton, 0, sizeof(TBBUTTON));
    if (const_cast<CAlphaToolBar*>(this)->DefWindowProc(TB_GETBUTTON, nIndex, (LPARAM)pButton))
        pButton->fsState ^= TBSTATE_ENABLED;
}

void CAlphaToolBar::ShowRClickMenu(CPoint&) {}

// May run more than once: afterwards the map is empty and the list pointer is null, so the
// destructor finds nothing left to free.
void CAlphaToolBar::Cleanup()
{
    FreeRecords();
    // The control must not keep a list that is about to be freed.
    if (::IsWindow(m_hWnd))
        DefWindowProc(TB_SETIMAGELIST, 0, 0);
    DestroyTemporaryImageList();
}

int CAlphaToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base handler sees the structure without the styles that tie a common control to the
    // parent's top edge. Returning -1 abandons the window's creation.
    lpCreateStruct->style &= ~(DWORD)(CCS_TOP | CCS_NOMOVEY);
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

// Follows the control's drawing stages: prepaint asks for item notifications, item prepaint asks
// for a call after painting, and item postpaint draws over the finished button. While
// m_bAlphaActive is off, the first stage asks for nothing and the control draws as usual.
void CAlphaToolBar::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    NMTBCUSTOMDRAW* pDraw = reinterpret_cast<NMTBCUSTOMDRAW*>(pNotify);
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = m_bAlphaActive ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
        break;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYPOSTPAINT;
        break;
    case CDDS_ITEMPOSTPAINT:
        if (m_bAlphaActive) {
            DrawBarItem(pDraw);
            *pResult = CDRF_SKIPDEFAULT;
        } else {
            *pResult = CDRF_DODEFAULT;
        }
        break;
    default:
        *pResult = CDRF_DODEFAULT;
        break;
    }
}

// Paints one button from back to front: skin, icon, label. A command without a record still gets
// the skin, but neither icon nor label.
void CAlphaToolBar::DrawBarItem(NMTBCUSTOMDRAW* pDraw)
{
    HDC hDC = pDraw->nmcd.hdc;
    UINT nCommandID = (UINT)pDraw->nmcd.dwItemSpec;
    TBUTTONINFO* pInfo = FindRecord(nCommandID);
    LPCSTR pszLabel = pInfo != nullptr && pInfo->pszText != nullptr ? pInfo->pszText : "";

    CRect rect(0, 0, 0, 0);
    int nIndex = (int)DefWindowProc(TB_COMMANDTOINDEX, nCommandID, 0);
    if (nIndex < 0 || !DefWindowProc(TB_GETITEMRECT, nIndex, (LPARAM)&rect))
        rect.SetRectEmpty();

    HBITMAP hColor = nullptr;
    HBITMAP hGray = nullptr;
    if (pInfo != nullptr) {
        // A size other than large takes the small pair; the medium bitmaps are not consulted.
        hColor = m_nBarSize == ALPHABAR_LARGE ? pInfo->hLargeBitmap : pInfo->hSmallBitmap;
        hGray = m_nBarSize == ALPHABAR_LARGE ? pInfo->hLargeGrayBitmap : pInfo->hSmallGrayBitmap;
    }

    UINT nState = pDraw->nmcd.uItemState;
    BYTE nOpacity = 180;
    HBITMAP hImage = hColor;
    short nSkinState = 0;
    // The first matching state wins, so a button both checked and hot is drawn as pressed. With
    // none of these states the icon is drawn at 180 of 255, about 71 percent.
    if (nState & CDIS_DEFAULT) {
        nOpacity = 255;
    } else if (nState & (CDIS_SELECTED | CDIS_CHECKED)) {
        nOpacity = 255;
        nSkinState = 1;
        // Skin, icon and label all use this rectangle, so the whole button shifts.
        rect.OffsetRect(1, 1);
    } else if (nState & CDIS_HOT) {
        nOpacity = 255;
        nSkinState = 3;
    } else if (nState & CDIS_DISABLED) {
        nOpacity = 160;
        hImage = hGray;
        nSkinState = 2;
    }
    // The constant opacity multiplies each pixel's own alpha: at 160, a half transparent pixel
    // ends near 31 percent.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, nOpacity, AC_SRC_ALPHA};

    if (m_pSkin != nullptr) {
        // Drawn before the icon, which it would otherwise cover.
        long rectSkin[4] = {rect.left, rect.top, rect.right, rect.bottom};
        m_pSkin->DrawSkinnedItemEx(-1, rectSkin, nSkinState, 2, (long)hDC, (long)hDC);
    }

    DrawButtonIcon(hDC, rect, hImage, blend);

    // In selective mode a record that opts out gets no label, in line with the narrower width
    // ResetToolBar gave it.
    BOOL bShowLabel =
        m_nTextPos == ALPHABAR_TEXTBOTTOM || m_nTextPos == ALPHABAR_TEXTRIGHT ||
        (m_nTextPos == ALPHABAR_SELECTIVETEXT && pInfo != nullptr && !pInfo->bNoSelectiveText);
    if (bShowLabel && *pszLabel != '\0')
        DrawButtonText(hDC, rect, pszLabel, (nState & CDIS_DISABLED) == 0);
}

void CAlphaToolBar::DrawButtonIcon(HDC hDC, CRect& rect, HBITMAP hBitmap, BLENDFUNCTION& blend)
{
    if (hBitmap == nullptr)
        return;
    const int s = m_nBarSize;
    int x;
    int y;
    switch (m_nTextPos) {
    case ALPHABAR_NOTEXT:
        // Centred: a 42 pixel wide button leaves 5 on either side of a 32 pixel icon.
        x = rect.left + (rect.right - s - rect.left) / 2;
        y = rect.top + (rect.bottom - rect.top - s) / 2;
        break;
    case ALPHABAR_TEXTBOTTOM:
        x = rect.left + (rect.right - s - rect.left) / 2;
        // Sits directly above the label strip. With height 56, menu height 20 and size 32, the
        // icon starts 4 below the top.
        y = rect.bottom - ::GetSystemMetrics(SM_CYMENU) - s;
        break;
    default:
        x = rect.left + 4;
        y = rect.top + (rect.bottom - s - rect.top) / 2;
        break;
    }
    QuarnBlendBitmap(hDC, x, y, s, hBitmap, blend);
}

// Measures the label, then draws it into a rectangle of that size. The device context belongs to
// the control, so its font and background mode are put back at the end.
void CAlphaToolBar::DrawButtonText(HDC hDC, CRect& rect, LPCSTR pszText, BOOL bEnabled)
{
    if (m_nTextPos == ALPHABAR_NOTEXT)
        return;
    int nOldMode = ::GetBkMode(hDC);
    // Selected before measuring, because DT_CALCRECT works with the current font.
    HGDIOBJ hOldFont = ::SelectObject(hDC, m_fontText.GetSafeHandle());
    ::SetBkMode(hDC, TRANSPARENT);
    CRect rectText(0, 0, 0, 0);
    ::DrawTextA(hDC, pszText, -1, &rectText, DT_CALCRECT | DT_SINGLELINE);
    const int w = rectText.Width();
    const int h = rectText.Height();

    if (m_nTextPos == ALPHABAR_TEXTBOTTOM) {
        int nLeft = rect.left + (rect.Width() - w) / 2;
        // Centres the label in the strip under the icon: a strip of 20 and a text height of 14
        // leave 3 pixels below.
        int nBottom = rect.bottom - (::GetSystemMetrics(SM_CYMENU) - h) / 2;
        rectText.SetRect(nLeft, nBottom - h, nLeft + w, nBottom);
    } else {
        int nLeft = rect.left + m_nBarSize + kTextLabelMargin;
        int nTop = rect.top + (rect.Height() - h) / 2;
        rectText.SetRect(nLeft, nTop, nLeft + w, nTop + h);
    }

    if (bEnabled)
        ::DrawTextA(hDC, pszText, -1, &rectText, DT_SINGLELINE);
    else
        ::DrawStateA(hDC, nullptr, nullptr, (LPARAM)pszText, (WPARAM)lstrlenA(pszText),
                     rectText.left, rectText.top, w, h, DST_TEXT | DSS_DISABLED);

    ::SelectObject(hDC, hOldFont);
    ::SetBkMode(hDC, nOldMode);
}

// Draws a one pixel raised edge, light at left and top, dark at right and bottom; bSunken swaps
// the two colours.
void CAlphaToolBar::DrawBorder(HDC hDC, CRect& rect, BOOL bSunken)
{
    COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (bSunken) {
        COLORREF crSwap = crShadow;
        crShadow = crHighlight;
        crHighlight = crSwap;
    }
    HPEN hShadowPen = ::CreatePen(PS_SOLID, 1, crShadow);
    HPEN hHighlightPen = ::CreatePen(PS_SOLID, 1, crHighlight);
    // The path runs clockwise from the top right corner, each line starting where the last one
    // ended, and changes pens at the bottom left. The old pen goes back before the deletions,
    // since a selected pen must not be deleted.
    HGDIOBJ hOldPen = ::SelectObject(hDC, hShadowPen);
    ::MoveToEx(hDC, rect.right - 1, rect.top, nullptr);
    ::LineTo(hDC, rect.right - 1, rect.bottom - 1);
    ::LineTo(hDC, rect.left, rect.bottom - 1);
    ::SelectObject(hDC, hHighlightPen);
    ::LineTo(hDC, rect.left, rect.top);
    ::LineTo(hDC, rect.right - 1, rect.top);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hShadowPen);
    ::DeleteObject(hHighlightPen);
}

void CAlphaToolBar::DrawCheckedButton(HDC hDC, CRect& rect)
{
    // rect is a reference, so the caller's rectangle stays one pixel higher afterwards.
    rect.OffsetRect(0, -1);
    HBRUSH hBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::FillRect(hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
}

void CAlphaToolBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    CWnd* pParent = GetParent();
    if (pParent != nullptr) {
        // A copy is converted, because the base handler below needs the point in the bar's own
        // coordinates.
        CPoint pointParent = point;
        MapWindowPoints(pParent, &pointParent, 1);
        // Posted, so the parent acts after this handler is done. wParam carries the position in
        // the parent's client area, x in the low word and y in the high word.
        pParent->PostMessage(WM_USER + 10, MAKELONG(pointParent.x, pointParent.y), 0);
    }
    CToolBar::OnRButtonUp(nFlags, point);
}

// Runs the idle command update over the buttons with CAlphaToolCmdUI, so that a style change does
// not cost a button its width. A hidden bar is skipped and catches up on an idle pass after it is
// shown.
LRESULT CAlphaToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CWnd* pTarget = GetParent();
    if (pTarget == nullptr)
        return 0;
    BOOL bDisableIfNoHandler = (BOOL)wParam;

    CAlphaToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        TBBUTTON button;
        _GetButton(state.m_nIndex, &button);
        if (button.fsStyle & TBSTYLE_SEP)
            continue;
        state.m_nID = (UINT)button.idCommand;
        // The bar is asked first through a reflected message, then through an ordinary handler,
        // and last the parent through DoUpdate. The first to handle the command ends the search,
        // so the rule that disables unhandled commands does not reach those the bar handles
        // itself.
        if (CWnd::OnCmdMsg(0, MAKELONG((int)CN_UPDATE_COMMAND_UI, WM_COMMAND + WM_REFLECT_BASE),
                           &state, nullptr))
            continue;
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
    // Covers child controls placed on the bar, which the button loop does not reach.
    UpdateDialogControls(pTarget, bDisableIfNoHandler);
    return 0;
}
