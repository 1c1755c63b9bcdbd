/*
 * Runs the Windows open or save dialog and splits the chosen path into its parts. The constructor
 * prepares m_ofn with pointers into the object's own buffers and strings, DoModal lets the dialog
 * write the path there, and the getters read it back.
 */
#include <afxdlgs.h>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog((UINT)0, pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    memset(&m_ofn, 0, sizeof(m_ofn));
    m_szFileName[0] = '\0';
    m_szFileTitle[0] = '\0';
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt != nullptr) {
        // m_ofn keeps only a pointer, so the text is copied into a member that lives as long as
        // the dialog object.
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != nullptr)
        lstrcpynA(m_szFileName, lpszFileName, _MAX_PATH);
    if (lpszFilter != nullptr) {
        // The platform wants NUL separators and a double NUL at the end.
        m_strFilter = lpszFilter;
        // "Text|*.txt||" has 12 characters: the bars at 4, 10 and 11 become NUL and index 12 is
        // set too, which ends the list.
        int nLength = m_strFilter.GetLength();
        LPTSTR pch = m_strFilter.GetBuffer(nLength + 1);
        for (int i = 0; i < nLength; ++i)
            if (pch[i] == '|')
                pch[i] = '\0';
        pch[nLength] = '\0';
        // The length is given because measuring would stop at the first NUL and cut the filter to
        // "Text".
        m_strFilter.ReleaseBuffer(nLength);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

int CFileDialog::DoModal()
{
    HWND hWndTop = nullptr;
    m_ofn.hwndOwner = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    // The window may have been destroyed while the dialog ran, hence the check.
    if (hWndTop != nullptr && ::IsWindow(hWndTop))
        ::EnableWindow(hWndTop, TRUE);
    // IDCANCEL covers a failed dialog as well as a cancelled one.
    return bResult ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    CString strPath(m_ofn.lpstrFile);
    int nSlash = strPath.ReverseFind('\\');
    return nSlash < 0 ? strPath : strPath.Mid(nSlash + 1);
}

// Only the last dot counts: "a.tar.gz" gives "gz" here and "a.tar" from GetFileTitle.
CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot < 0 ? CString() : strName.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot < 0 ? strName : strName.Left(nDot);
}
