// Dialog data exchange: values move between controls and members; validation failures tell
// the user, put the focus back on the control and end the exchange with FALSE.
#include <afxwin.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

// Moves values between dialog controls and variables in the direction set by m_bSaveAndValidate:
// TRUE reads the controls, FALSE fills them. The DDX functions find their control through
// PrepareCtrl or PrepareEditCtrl, which also record it as the last control. A DDV check relies on
// that record, so it must come right after the DDX call for the same control. A refused value
// shows a message and ends in Fail, whose exception skips the rest of the exchange; variables
// handled earlier keep their new values.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(nullptr),
      m_bEditLastControl(FALSE)
{}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = nullptr;
    // The ids 0 and -1 are refused without a lookup. A control that can't be found throws, so
    // callers never get a null handle, and the previous record stays as it was.
    if (nIDC != 0 && nIDC != -1 && m_pDlgWnd != nullptr)
        hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag; the other order would lose it.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // Focus moves only when saving, but the exception is thrown in both directions, so Fail never
    // returns. For an edit control the range 0 to -1 selects the whole text, ready to be typed
    // over.
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

CString WindowText(HWND hWnd)
{
    CString str;
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    pWnd->GetWindowText(str);
    return str;
}

void FailWithMessage(CDataExchange* pDX, LPCTSTR lpszMessage)
{
    // The message box has to close before Fail sets the focus, or the focus would not end up on
    // the control. Callers count on this function not returning: they store the parsed value on
    // the next line without an else.
    AfxMessageBox(lpszMessage, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// A whole number in the text, blanks around it allowed; FALSE for anything else or a value
// beyond the range.
BOOL ParseSigned(LPCTSTR psz, long long nMin, long long nMax, long long& rValue)
{
    while (*psz == ' ' || *psz == '\t')
        psz++;
    if (*psz == '\0')
        return FALSE;
    char* pEnd = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
    // number fail.
    errno = 0;
    long long n = strtoll(psz, &pEnd, 10);
    if (pEnd == psz || errno == ERANGE)
        return FALSE;
    while (*pEnd == ' ' || *pEnd == '\t')
        pEnd++;
    // Text left after the number refuses it, so "12 " passes and "12x" does not. The range is
    // tested before rValue is written, which leaves rValue unchanged on failure.
    if (*pEnd != '\0' || n < nMin || n > nMax)
        return FALSE;
    rValue = n;
    return TRUE;
}

BOOL ParseUnsigned(LPCTSTR psz, unsigned long long nMax, unsigned long long& rValue)
{
    while (*psz == ' ' || *psz == '\t')
        psz++;
    // strtoull accepts a minus sign and wraps the result, turning "-1" into the largest value.
    // Requiring a digit first stops that and also refuses blank text. It refuses "+5" too, which
    // ParseSigned accepts.
    if (*psz < '0' || *psz > '9')
        return FALSE;
    char* pEnd = nullptr;
    errno = 0;
    unsigned long long n = strtoull(psz, &pEnd, 10);
    if (errno == ERANGE)
        return FALSE;
    while (*pEnd == ' ' || *pEnd == '\t')
        pEnd++;
    if (*pEnd != '\0' || n > nMax)
        return FALSE;
    rValue = n;
    return TRUE;
}

void TextSigned(CDataExchange* pDX, int nIDC, long long& rValue, long long nMin, long long nMax)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long n = 0;
        // The temporary string from WindowText lives until the end of this condition, long enough
        // for the parser to read it.
        if (!ParseSigned(WindowText(hWndCtrl), nMin, nMax, n))
            FailWithMessage(pDX, "Please enter an integer.");
        rValue = n;
    } else {
        char sz[32];
        sprintf(sz, "%lld", rValue);
        AfxSetWindowText(hWndCtrl, sz);
    }
}

void TextUnsigned(CDataExchange* pDX, int nIDC, unsigned long long& rValue, unsigned long long nMax)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long long n = 0;
        if (!ParseUnsigned(WindowText(hWndCtrl), nMax, n))
            FailWithMessage(pDX, "Please enter a positive integer.");
        rValue = n;
    } else {
        char sz[32];
        sprintf(sz, "%llu", rValue);
        AfxSetWindowText(hWndCtrl, sz);
    }
}

}  // namespace

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An object that already has a window is left alone, so repeated exchanges do not subclass it
    // twice. The last control is not updated in that case.
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    // The value is widened so the parser can compare it with the int limits before it is narrowed:
    // "3000000000" is refused instead of wrapping. When filling the control, the same value comes
    // back unchanged.
    long long n = value;
    TextSigned(pDX, nIDC, n, INT_MIN, INT_MAX);
    value = (int)n;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    long long n = value;
    TextSigned(pDX, nIDC, n, LONG_MIN, LONG_MAX);
    value = (long)n;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    unsigned long long n = value;
    TextUnsigned(pDX, nIDC, n, UINT_MAX);
    value = (UINT)n;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    unsigned long long n = value;
    TextUnsigned(pDX, nIDC, n, ULONG_MAX);
    value = (DWORD)n;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        AfxSetWindowText(hWndCtrl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Kept in a named variable because psz and pEnd point into its text through the following
        // statements.
        CString str = WindowText(hWndCtrl);
        LPCTSTR psz = str;
        while (*psz == ' ' || *psz == '\t')
            psz++;
        char* pEnd = nullptr;
        double d = strtod(psz, &pEnd);
        while (*pEnd == ' ' || *pEnd == '\t')
            pEnd++;
        // The first test catches empty or all-blank text, where strtod converts nothing and the
        // end of the string is already reached. The second catches trailing characters, as in
        // "1.5x".
        if (pEnd == psz || *pEnd != '\0')
            FailWithMessage(pDX, "Please enter a number.");
        value = d;
    } else {
        char sz[64];
        // Fifteen significant digits show 0.1 as "0.1" but cut longer values, so saving an
        // untouched field can change the last bits of the variable.
        sprintf(sz, "%.15g", value);
        AfxSetWindowText(hWndCtrl, sz);
    }
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = (int)::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0);
    } else {
        // The check states are 0, 1 and 2. Anything else becomes 0 in the caller's variable as
        // well as in the control.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
    }
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // nIDC is the first radio button of its group; the group ends at the next WS_GROUP
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // -1 is the result when no button is checked. It also marks "not found yet" in the loop, so
    // the first checked button wins.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int iButton = 0;
    do {
        // Only radio buttons are counted, so with a label between two of them the buttons still
        // get the indexes 0 and 1. When filling, a value that matches no index, such as -1, clears
        // them all.
        if (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) != 0 && value == -1)
                    value = iButton;
            } else {
                ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)(iButton == value), 0);
            }
            iButton++;
        }
        // The step to the next window comes before the WS_GROUP test, since the first button
        // normally carries that style itself and would end the loop at once.
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // With nothing selected the index read is CB_ERR, which is -1; writing -1 back clears the
    // selection.
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    // PrepareCtrl leaves the edit flag off, so a DDV_MaxChars that follows checks the length on
    // saving but sends no typing limit to the combo box.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(hWndCtrl);
        // a drop-down list has no edit text: the selected item stands for it
        if (value.IsEmpty()) {
            int nSel = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
            if (nSel != CB_ERR) {
                CComboBox* pCombo = static_cast<CComboBox*>(CWnd::FromHandle(hWndCtrl));
                pCombo->GetLBText(nSel, value);
            }
        }
    } else if (::SendMessageA(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) ==
               CB_ERR) {
        // CB_SELECTSTRING matches by prefix, so "App" can select "Apple". Only when no item begins
        // with the value is it put in as window text.
        AfxSetWindowText(hWndCtrl, value);
    }
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Unlike DDX_CBString, the whole item must match, so "App" does not select "Apple". The search
    // only returns an index, which is why the selection is set separately.
    int i = (int)::SendMessageA(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    if (i < 0)
        AfxSetWindowText(hWndCtrl, value);
    else
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)i, 0);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

// Saving gives an empty string when nothing is selected. Filling selects the first item that
// begins with the value, and clears the selection if there is none, so an old choice does not
// remain.
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value.Empty();
        int nIndex = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
        if (nIndex != LB_ERR) {
            CListBox* pList = static_cast<CListBox*>(CWnd::FromHandle(hWndCtrl));
            pList->GetText(nIndex, value);
        }
    } else if (::SendMessageA(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) ==
               LB_ERR) {
        ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)-1, 0);
    }
}

namespace {

// The format must fit T, because sprintf cannot check it: %d for int, %u for UINT, %ld for long. A
// new caller with another type needs its own matching format.
template <class T>
void FailMinMax(CDataExchange* pDX, const char* pszFormat, T minVal, T maxVal)
{
    char sz[128];
    sprintf(sz, pszFormat, minVal, maxVal);
    FailWithMessage(pDX, sz);
}

}  // namespace

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Both limits are allowed values: with 1 and 10, 10 passes and 11 fails. Nothing is checked
    // while filling, so a variable that starts out of range is shown without a message.
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailMinMax(pDX, "Please enter an integer between %d and %d.", minVal, maxVal);
}

void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailMinMax(pDX, "Please enter an integer between %u and %u.", minVal, maxVal);
}

void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailMinMax(pDX, "Please enter an integer between %ld and %ld.", minVal, maxVal);
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        // A length of exactly nChars passes. The check is still needed beside the limit below,
        // because EM_LIMITTEXT restricts what the user types, not text set by the program.
        if (value.GetLength() > nChars) {
            char sz[64];
            sprintf(sz, "Enter no more than %d characters.", nChars);
            FailWithMessage(pDX, sz);
        }
    } else if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl) {
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}
