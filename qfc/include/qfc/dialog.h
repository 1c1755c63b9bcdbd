// Dialogs and dialog data exchange. A dialog window is subclassed by the layer's window
// procedure from its creation on, so handlers' results go straight back to the sender.
#pragma once

#include <qfc/app.h>

class QFC_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual ~CDialog();

    // Modeless.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);

    // Modal: the template is found along the resource chain (the application's first); the
    // owner is disabled while the dialog runs. -1 when the template is missing.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual int DoModal();
    void EndDialog(int nResult);

    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
    void NextDlgCtrl() const { Send(WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { Send(WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID) { Send(DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return (DWORD)Send(DM_GETDEFID, 0, 0); }

    // Runs the data exchange (UpdateData(FALSE)).
    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // UpdateData(TRUE), then EndDialog(IDOK); nothing when validation failed.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void PreInitDialog();

    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    HWND PreModal();
    void PostModal();

    LPCTSTR m_lpszTemplateName;
    UINT m_nIDHelp;
    HGLOBAL m_hDialogTemplate;
    LPCDLGTEMPLATE m_lpDialogTemplate;
    CWnd* m_pParentWnd;
    HWND m_hWndTop;

    // The dialog's initialisation data (RT_DLGINIT): strings for its list and combo boxes.
    BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);
    BOOL ExecuteDlgInit(LPVOID lpResource, DWORD dwSize);

    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg LRESULT HandleSetFont(WPARAM, LPARAM);

    friend BOOL CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void Construct(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
};

QFC_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// One exchange between a dialog's controls and its members.
class QFC_API CDataExchange {
public:
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl;
    BOOL m_bEditLastControl;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control's window, remembered for Fail. A missing control throws a not-supported
    // exception, which ends UpdateData with FALSE.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus back on the last control (selecting an edit's text) and throws a user
    // exception, which ends UpdateData with FALSE.
    void Fail();
};

QFC_API void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
QFC_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
QFC_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
QFC_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
QFC_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
QFC_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
QFC_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);
QFC_API void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
QFC_API void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
QFC_API void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
QFC_API void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
QFC_API void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
QFC_API void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
QFC_API void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);

QFC_API void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
QFC_API void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
QFC_API void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
QFC_API void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);
