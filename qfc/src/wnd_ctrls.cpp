// The standard controls: creation, and owner-draw records delivered to the control itself.
#include <afxwin.h>

// Wraps the standard Windows controls: each Create hands a fixed window class name to
// CWnd::Create, and the rest adds typed access over control messages. Owner-draw messages arrive
// through OnChildNotify, which casts lParam to the matching structure and calls DrawItem,
// MeasureItem, CompareItem or DeleteItem on the control object. The versions of those here draw
// and change nothing, so a derived class supplies the behaviour. Messages outside that set go on
// to CWnd::OnChildNotify.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CStatic::CStatic() {}
CStatic::~CStatic() {}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

CButton::CButton() {}
CButton::~CButton() {}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The message is tested first because lParam points to a DRAWITEMSTRUCT only for WM_DRAWITEM.
    // TRUE reports it as handled, and *pResult stays untouched.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    return TRUE;
}

CEdit::CEdit() {}
CEdit::~CEdit() {}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Returns the number of characters copied. EM_GETLINE does not add a terminating null, so the
// caller must use the count to find the end of the text.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // The size word written below takes two bytes, so a shorter buffer is refused with 0. Sizes
    // above 0xFFFF are clamped, because a plain cast would turn 70000 into 4464.
    if (lpszBuffer == nullptr || nMaxLength < 2)
        return 0;
    // the message takes the buffer's size in its first word
    *(LPWORD)lpszBuffer = (WORD)(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    return (int)SendMessage(EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
}

CPoint CEdit::PosFromChar(UINT nChar) const
{
    DWORD dw = (DWORD)SendMessage(EM_POSFROMCHAR, nChar);
    // The casts to short keep the sign for a character scrolled out above or to the left: a low
    // word of 0xFFF0 becomes -16, not 65520.
    return CPoint((short)LOWORD(dw), (short)HIWORD(dw));
}

namespace {

// The text of a list or combo box item; an error length (LB_ERR, CB_ERR) gives an empty string.
template <class Read>
void ReadItemText(CString& rString, int nLen, Read read)
{
    rString.Empty();
    if (nLen < 0)
        return;
    LPTSTR p = rString.GetBufferSetLength(nLen);
    int nGot = read(p);
    // ReleaseBuffer must follow GetBufferSetLength on every path. A failed read, or a count
    // greater than nLen, sets the length to 0, so the caller gets an empty string and not stale
    // characters.
    rString.ReleaseBuffer(nGot >= 0 && nGot <= nLen ? nGot : 0);
}

// The owner-draw messages a list or combo box gets reflected from its parent.
template <class T>
BOOL ReflectOwnerDraw(T& box, UINT message, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM:
        box.DrawItem((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    case WM_MEASUREITEM:
        box.MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        return TRUE;
    case WM_COMPAREITEM: {
        int n = box.CompareItem((LPCOMPAREITEMSTRUCT)lParam);
        // Of the four messages only the comparison yields a value, so only this case writes
        // *pResult, and only if the caller supplied a place for it.
        if (pResult != nullptr)
            *pResult = n;
        return TRUE;
    }
    case WM_DELETEITEM:
        box.DeleteItem((LPDELETEITEMSTRUCT)lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

CListBox::CListBox() {}
CListBox::~CListBox() {}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // The length is asked for before the text so the buffer can be sized. The lambda's LPTSTR
    // argument picks the raw-buffer overload, so this does not call itself.
    ReadItemText(rString, GetTextLen(nIndex), [&](LPTSTR p) { return GetText(nIndex, p); });
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Zero means the two items sort as equal, so a sorted owner-draw box needs an override to get
    // a real order.
    return 0;
}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectOwnerDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

CComboBox::CComboBox() {}
CComboBox::~CComboBox() {}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    ReadItemText(rString, GetLBTextLen(nIndex), [&](LPTSTR p) { return GetLBText(nIndex, p); });
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectOwnerDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

CScrollBar::CScrollBar() {}
CScrollBar::~CScrollBar() {}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info;
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The last reachable position is lower than nMax when the bar has a page size: range 0 to 99
    // with page 10 gives 99 - 9 = 90. A page larger than the range, such as 10 over 0 to 5, would
    // give -4 and is raised to nMin.
    int nLimit = info.nMax - (info.nPage > 0 ? (int)info.nPage - 1 : 0);
    return nLimit < info.nMin ? info.nMin : nLimit;
}
