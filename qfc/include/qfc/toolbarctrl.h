// Toolbar control; every member sends its TB_ message through the window.
#pragma once

#include <afxwin.h>
#include <qfc/imagelist.h>

// Drives the common toolbar control: the inline members pack their arguments into a TB_ message,
// pass it to Send and cast the answer back. The class declares no data members of its own, so a
// query such as GetState asks the control again. Some calls address a button by position and
// others by command id, and CommandToIndex turns an id into a position. SetButtonStructSize has to
// come before buttons or bitmaps are added, because the control reads TBBUTTON records by that
// size.
class CToolTipCtrl;

class QFC_API CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    CToolBarCtrl();
    virtual ~CToolBarCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL IsButtonEnabled(int nID) const { return (BOOL)Send(TB_ISBUTTONENABLED, nID); }
    BOOL IsButtonChecked(int nID) const { return (BOOL)Send(TB_ISBUTTONCHECKED, nID); }
    BOOL IsButtonPressed(int nID) const { return (BOOL)Send(TB_ISBUTTONPRESSED, nID); }
    BOOL IsButtonHidden(int nID) const { return (BOOL)Send(TB_ISBUTTONHIDDEN, nID); }
    BOOL IsButtonIndeterminate(int nID) const { return (BOOL)Send(TB_ISBUTTONINDETERMINATE, nID); }
    // Replaces the whole state, so bits left out are cleared. Checking an enabled button takes
    // TBSTATE_ENABLED | TBSTATE_CHECKED (4 | 1 = 5); passing 1 alone would also disable it.
    BOOL SetState(int nID, UINT nState)
    {
        return (BOOL)Send(TB_SETSTATE, nID, MAKELPARAM(nState, 0));
    }
    // Gives -1 when no button has the id. Test for that before masking, since -1 has every state
    // bit set.
    int GetState(int nID) const { return (int)Send(TB_GETSTATE, nID); }
    // Takes a position, and fsState arrives as the control holds it: TBSTATE_ENABLED means enabled
    // here, unlike in CToolBar::_GetButton.
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const
    {
        return (BOOL)Send(TB_GETBUTTON, nIndex, (LPARAM)lpButton);
    }
    int GetButtonCount() const { return (int)Send(TB_BUTTONCOUNT); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return (BOOL)Send(TB_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
    BOOL GetRect(int nID, LPRECT lpRect) const
    {
        return (BOOL)Send(TB_GETRECT, nID, (LPARAM)lpRect);
    }
    void SetButtonStructSize(int nSize) { Send(TB_BUTTONSTRUCTSIZE, nSize); }
    // Width travels in the low word and height in the high word: 23 by 22 becomes 0x00160017.
    BOOL SetButtonSize(CSize size)
    {
        return (BOOL)Send(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy));
    }
    // Must precede the first bitmap added; the control does not accept a new image size
    // afterwards.
    BOOL SetBitmapSize(CSize size)
    {
        return (BOOL)Send(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy));
    }
    CSize GetButtonSize() const;
    CToolTipCtrl* GetToolTips() const;
    void SetToolTips(CToolTipCtrl* pTip);
    void SetOwner(CWnd* pWnd);
    // With bLarger set, the control may use more rows than asked when the buttons do not divide
    // evenly. The resulting bounds come back in lpRect.
    void SetRows(int nRows, BOOL bLarger, LPRECT lpRect)
    {
        Send(TB_SETROWS, MAKEWPARAM(nRows, bLarger), (LPARAM)lpRect);
    }
    int GetRows() const { return (int)Send(TB_GETROWS); }
    BOOL SetCmdID(int nIndex, UINT nID) { return (BOOL)Send(TB_SETCMDID, nIndex, nID); }
    UINT GetBitmapFlags() const { return (UINT)Send(TB_GETBITMAPFLAGS); }
    DWORD GetStyle() const { return (DWORD)Send(TB_GETSTYLE); }
    void SetStyle(DWORD dwStyle) { Send(TB_SETSTYLE, 0, dwStyle); }
    DWORD GetExtendedStyle() const { return (DWORD)Send(TB_GETEXTENDEDSTYLE); }
    // A zero WPARAM mask makes the control take all of dwExStyle, so styles missing from it are
    // turned off. To add one, merge it with GetExtendedStyle first.
    DWORD SetExtendedStyle(DWORD dwExStyle)
    {
        return (DWORD)Send(TB_SETEXTENDEDSTYLE, 0, dwExStyle);
    }
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetHotImageList() const;
    CImageList* SetHotImageList(CImageList* pImageList);
    CImageList* GetDisabledImageList() const;
    CImageList* SetDisabledImageList(CImageList* pImageList);
    BOOL SetIndent(int iIndent) { return (BOOL)Send(TB_SETINDENT, iIndent); }
    BOOL SetMaxTextRows(int iMaxRows) { return (BOOL)Send(TB_SETMAXTEXTROWS, iMaxRows); }
    int GetHotItem() const { return (int)Send(TB_GETHOTITEM); }
    int SetHotItem(int nHot) { return (int)Send(TB_SETHOTITEM, nHot); }
    // The caller fills cbSize and dwMask first. The result is the button's position, or -1 on
    // failure, so zero is a success.
    int GetButtonInfo(int nID, TBBUTTONINFO* ptbbi) const
    {
        return (int)Send(TB_GETBUTTONINFOA, nID, (LPARAM)ptbbi);
    }
    BOOL SetButtonInfo(int nID, TBBUTTONINFO* ptbbi)
    {
        return (BOOL)Send(TB_SETBUTTONINFOA, nID, (LPARAM)ptbbi);
    }
    BOOL GetMaxSize(LPSIZE pSize) const { return (BOOL)Send(TB_GETMAXSIZE, 0, (LPARAM)pSize); }
    DWORD SetDrawTextFlags(DWORD dwMask, DWORD dwDTFlags)
    {
        return (DWORD)Send(TB_SETDRAWTEXTFLAGS, dwMask, dwDTFlags);
    }

    // MAKELPARAM keeps the low 16 bits of the flag: a masked value such as 0x10000 arrives as 0
    // and disables the button. Pass a real TRUE or FALSE.
    BOOL EnableButton(int nID, BOOL bEnable = TRUE)
    {
        return (BOOL)Send(TB_ENABLEBUTTON, nID, MAKELPARAM(bEnable, 0));
    }
    BOOL CheckButton(int nID, BOOL bCheck = TRUE)
    {
        return (BOOL)Send(TB_CHECKBUTTON, nID, MAKELPARAM(bCheck, 0));
    }
    BOOL PressButton(int nID, BOOL bPress = TRUE)
    {
        return (BOOL)Send(TB_PRESSBUTTON, nID, MAKELPARAM(bPress, 0));
    }
    BOOL HideButton(int nID, BOOL bHide = TRUE)
    {
        return (BOOL)Send(TB_HIDEBUTTON, nID, MAKELPARAM(bHide, 0));
    }
    BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE)
    {
        return (BOOL)Send(TB_INDETERMINATE, nID, MAKELPARAM(bIndeterminate, 0));
    }
    // The bitmap is found along the resource chain.
    int AddBitmap(int nNumButtons, UINT nBitmapID);
    int AddBitmap(int nNumButtons, CBitmap* pBitmap);
    BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons)
    {
        return (BOOL)Send(TB_ADDBUTTONSA, nNumButtons, (LPARAM)lpButtons);
    }
    BOOL InsertButton(int nIndex, LPTBBUTTON lpButton)
    {
        return (BOOL)Send(TB_INSERTBUTTONA, nIndex, (LPARAM)lpButton);
    }
    // Later buttons move down one position: after deleting 1, the old 2 is 1. Loops that delete
    // several should run from the highest index.
    BOOL DeleteButton(int nIndex) { return (BOOL)Send(TB_DELETEBUTTON, nIndex); }
    // An unknown id gives -1, which reads as 0xFFFFFFFF in the UINT; a "less than zero" test needs
    // a cast to int.
    UINT CommandToIndex(UINT nID) const { return (UINT)Send(TB_COMMANDTOINDEX, nID); }
    // TB_SAVERESTORE under the given key and value.
    void SaveState(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName);
    void RestoreState(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName);
    void Customize() { Send(TB_CUSTOMIZE); }
    int AddString(UINT nStringID);
    // Expects strings each ended by a null, with one more null after the last. The result is the
    // index of the first string added.
    int AddStrings(LPCTSTR lpszStrings) { return (int)Send(TB_ADDSTRINGA, 0, (LPARAM)lpszStrings); }
    void AutoSize() { Send(TB_AUTOSIZE); }
};
