// A toolbar whose buttons show 32-bit icons with per-pixel transparency and optional labels,
// painted by the toolbar itself through the control's custom draw. Its command map is lent to
// the commands well so that menus show the same icons.
#pragma once

#include <afxwin.h>
#include <afxext.h>
#include <afxcmn.h>
#include <afxtempl.h>

#include "AlphaToolBarTypes.h"

class CWbocx;
class CCustomizeToolbarDlg;
class CAlphaToolCmdUI;

class AFX_EXT_CLASS CAlphaToolBar : public CToolBar {
    DECLARE_DYNAMIC(CAlphaToolBar)

public:
    CAlphaToolBar();
    virtual ~CAlphaToolBar();

    // Builds one record per definition and registers the map in the commands well. A second
    // call first frees everything the first one built.
    virtual void SetResourceInfo(HINSTANCE hIconInstance, HINSTANCE hStringInstance,
                                 BARRESOURCEINFO* pInfo, int nCount, LPCSTR lpszType,
                                 ALPHABARSIZE nSize, ALPHABARTEXTPOS nTextPos);
    // Rebuilds the buttons from command identifiers (0 for a separator); a null list is empty.
    virtual void ResetToolBar(CArray<UINT, UINT>* pButtons, ALPHABARSIZE nSize,
                              ALPHABARTEXTPOS nTextPos);
    virtual void CustomizeBar();
    virtual BOOL SaveBarState(HKEY hKeyRoot, LPCSTR lpszSubKey, LPCSTR lpszValueName);
    // A stored value that does not describe a layout (shorter than the icon size and label
    // position, an unknown size or position, or more than GetMaxStoredButtons() buttons) counts
    // as missing.
    virtual BOOL LoadBarState(HKEY hKeyRoot, LPCSTR lpszSubKey, LPCSTR lpszValueName,
                              BOOL bDefaultIfMissing);
    virtual void ChangeButtonSize(UINT nCommandID);
    // Files the images of an icon directory by width: 16 as small, 24 or 32 as large.
    virtual BOOL BuildBitmaps(HINSTANCE hInstance, UINT nIconID, LPCSTR lpszType, HBITMAP& hLarge,
                              HBITMAP& hLargeGray, HBITMAP& hSmall, HBITMAP& hSmallGray,
                              BOOL bPremultiply);
    // The string's length; with pszText, copies the string and its terminator (length + 1 bytes).
    virtual int ExtractString(HINSTANCE hInstance, UINT nID, char* pszText);
    virtual void SizeString(char* pszText, SIZE& size);
    virtual void FixString(char* pszText);
    virtual void DrawBarItem(NMTBCUSTOMDRAW* pDraw);
    virtual void DrawBorder(HDC hDC, CRect& rect, BOOL bSunken);
    virtual void DrawCheckedButton(HDC hDC, CRect& rect);
    virtual void DrawButtonText(HDC hDC, CRect& rect, LPCSTR pszText, BOOL bEnabled);
    virtual void DrawButtonIcon(HDC hDC, CRect& rect, HBITMAP hBitmap, BLENDFUNCTION& blend);
    virtual void Cleanup();
    virtual void BuildCurrentArray(CArray<UINT, UINT>* pArray);
    virtual void BuildDefaultBar(CCustomizeToolbarDlg* pDlg);
    virtual void ReplaceImageList(int cx, int cy);

    void DestroyTemporaryImageList();
    // The most buttons a stored layout may hold: four per defined command and at least 64, so
    // that a bar with few definitions keeps room for separators.
    int GetMaxStoredButtons() const;
    // TB_GETBUTTON with TBSTATE_ENABLED flipped, as the class library's button styles read it.
    void _GetButton(int nIndex, TBBUTTON* pButton) const;
    void ShowRClickMenu(CPoint& point);

protected:
    CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*> m_mapButtons;
    CFont m_fontText;
    ALPHABARSIZE m_nBarSize;
    ALPHABARTEXTPOS m_nTextPos;
    int m_nButtonCount;
    CArray<UINT, UINT> m_arrDefaultBar;
    ALPHABARSIZE m_nDefaultBarSize;
    ALPHABARTEXTPOS m_nDefaultTextPos;
    CWbocx* m_pSkin;
    BOOL m_bAlphaAvailable;
    BOOL m_bAlphaActive;
    CImageList* m_pTempImageList;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The record of a command on the bar, or NULL.
    TBUTTONINFO* FindRecord(UINT nCommandID) const;
    // Frees every record with its bitmaps and label and takes the map out of the well.
    void FreeRecords();
    static void FreeRecord(TBUTTONINFO* pInfo);

    friend class CAlphaToolCmdUI;
};
