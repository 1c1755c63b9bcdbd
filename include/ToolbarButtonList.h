// One of the two button lists of the toolbar customization dialog. Each row's item data is the
// command's record, or NULL for a separator row; rows are painted with the gray 32-pixel icon.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>

#include "AlphaToolBarTypes.h"

class AFX_EXT_CLASS CToolbarButtonList : public CListCtrl {
    DECLARE_DYNAMIC(CToolbarButtonList)

public:
    CToolbarButtonList();
    virtual ~CToolbarButtonList();

    // Appends the rows' commands in row order, 0 for a separator row.
    virtual void GetCommandList(CArray<UINT, UINT>* pCommands);
    virtual void Fill(CMap<UINT, UINT, TBUTTONINFO*, TBUTTONINFO*>* pMap,
                      CArray<UINT, UINT>* pCommands);
    virtual void DrawIcon(HDC hDC, int nItem);
    virtual void DrawLabel(HDC hDC, int nItem);

    // Takes row nItem out: TRUE with the record (NULL for a separator) when something was taken.
    // The available list keeps its separator row and hands out a separator; the current list
    // keeps a button that may not be removed unless it only moves within the list.
    BOOL TakeButton(int nItem, BOOL bMoving, TBUTTONINFO*& pInfo);
    // Puts a record (NULL for a separator) in at nPos; -1 is the top of the available list and
    // the end of the current list. The available list stays sorted and keeps one separator.
    void PutButton(TBUTTONINFO* pInfo, int nPos);

    void SetAvailable(BOOL bAvailable) { m_bAvailable = bAvailable; }
    BOOL IsAvailable() const { return m_bAvailable; }

protected:
    CImageList m_imageList;
    BOOL m_bAvailable;
    COLORREF m_crHighlight;
    COLORREF m_crBtnFace;
    COLORREF m_crWindow;
    COLORREF m_crHighlightText;
    COLORREF m_crBtnText;

    afx_msg void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void InsertRecordRow(int nPos, TBUTTONINFO* pInfo);
    void InsertSeparatorRow(int nPos);
    void SortAvailable();
    static int CALLBACK CompareRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
};
