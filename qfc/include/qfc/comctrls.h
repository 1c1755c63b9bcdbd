// The small common controls: progress, animation, spin button and slider.
#pragma once

#include <afxwin.h>

// Wraps the progress, animation, up-down and trackbar windows of the common controls library. Most
// inline methods turn their arguments into one message, pass it to Send and cast the result, so
// ranges, positions and ticks live in the control window and the classes declare no copies of
// them. A window must therefore exist before these calls mean anything. Where two values share one
// LPARAM, each has just 16 bits.
class QFC_API CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl();
    virtual ~CProgressCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper) { Send(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { Send(PBM_SETRANGE32, nLower, nUpper); }
    void GetRange(int& nLower, int& nUpper);
    // The previous position comes back as a sign-extended low word: 0xFFFB reads as -5, but an
    // earlier position of 40000 reads as -25536. GetPos returns the full value.
    int SetPos(int nPos) { return (int)(short)LOWORD(Send(PBM_SETPOS, nPos)); }
    int GetPos() { return (int)Send(PBM_GETPOS); }
    int OffsetPos(int nPos) { return (int)(short)LOWORD(Send(PBM_DELTAPOS, nPos)); }
    int SetStep(int nStep) { return (int)(short)LOWORD(Send(PBM_SETSTEP, nStep)); }
    int StepIt() { return (int)(short)LOWORD(Send(PBM_STEPIT)); }
};

class QFC_API CAnimateCtrl : public CWnd {
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    CAnimateCtrl();
    virtual ~CAnimateCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A clip given by identifier is loaded from the module that created the window.
    BOOL Open(LPCTSTR lpszFileName) { return (BOOL)Send(ACM_OPENA, 0, (LPARAM)lpszFileName); }
    BOOL Open(UINT nID) { return (BOOL)Send(ACM_OPENA, 0, (LPARAM)MAKEINTRESOURCEA(nID)); }
    BOOL Play(UINT nFrom, UINT nTo, UINT nRep)
    {
        // Both frame numbers are cut to 16 bits, so an nTo of -1 arrives as 0xFFFF, which the
        // control takes as the last frame.
        return (BOOL)Send(ACM_PLAY, nRep, MAKELPARAM(nFrom, nTo));
    }
    BOOL Stop() { return (BOOL)Send(ACM_STOP); }
    // An open message with a null name makes the control drop its current clip.
    BOOL Close() { return (BOOL)Send(ACM_OPENA); }
    // Plays the one-frame range nTo to nTo once, which leaves that frame showing.
    BOOL Seek(UINT nTo) { return (BOOL)Send(ACM_PLAY, 1, MAKELPARAM(nTo, nTo)); }
};

class QFC_API CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl();
    virtual ~CSpinButtonCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // nAccel is the number of elements in pAccel, not an index.
    BOOL SetAccel(int nAccel, UDACCEL* pAccel)
    {
        return (BOOL)Send(UDM_SETACCEL, nAccel, (LPARAM)pAccel);
    }
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const
    {
        return (UINT)Send(UDM_GETACCEL, nAccel, (LPARAM)pAccel);
    }
    int SetBase(int nBase) { return (int)Send(UDM_SETBASE, nBase); }
    UINT GetBase() const { return (UINT)Send(UDM_GETBASE); }
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // Just the low 16 bits of nPos are sent, so 70000 would arrive as 4464.
    int SetPos(int nPos) { return (int)(short)LOWORD(Send(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
    // The result is not split: the position is in the low word, and a nonzero high word reports an
    // error.
    int GetPos() const { return (int)Send(UDM_GETPOS); }
    // The upper limit goes in the low word, the reverse of the progress bar's order: SetRange(0,
    // 100) sends 0x00000064.
    void SetRange(int nLower, int nUpper) { Send(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { Send(UDM_SETRANGE32, nLower, nUpper); }
    DWORD GetRange() const { return (DWORD)Send(UDM_GETRANGE); }
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const
    {
        Send(UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper);
    }
};

class QFC_API CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl();
    virtual ~CSliderCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetLineSize() const { return (int)Send(TBM_GETLINESIZE); }
    int SetLineSize(int nSize) { return (int)Send(TBM_SETLINESIZE, 0, nSize); }
    int GetPageSize() const { return (int)Send(TBM_GETPAGESIZE); }
    int SetPageSize(int nSize) { return (int)Send(TBM_SETPAGESIZE, 0, nSize); }
    int GetRangeMax() const { return (int)Send(TBM_GETRANGEMAX); }
    int GetRangeMin() const { return (int)Send(TBM_GETRANGEMIN); }
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { Send(TBM_SETRANGEMIN, bRedraw, nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { Send(TBM_SETRANGEMAX, bRedraw, nMax); }
    // The minimum is sent without a redraw, so the control repaints at most once, after both ends
    // are set.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        SetRangeMin(nMin, FALSE);
        SetRangeMax(nMax, bRedraw);
    }
    void GetSelection(int& nMin, int& nMax) const
    {
        nMin = (int)Send(TBM_GETSELSTART);
        nMax = (int)Send(TBM_GETSELEND);
    }
    void SetSelection(int nMin, int nMax)
    {
        Send(TBM_SETSELSTART, FALSE, nMin);
        Send(TBM_SETSELEND, TRUE, nMax);
    }
    void GetChannelRect(LPRECT lprc) const { Send(TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
    void GetThumbRect(LPRECT lprc) const { Send(TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
    int GetPos() const { return (int)Send(TBM_GETPOS); }
    // TRUE makes the control redraw with the thumb at the new position.
    void SetPos(int nPos) { Send(TBM_SETPOS, TRUE, nPos); }
    UINT GetNumTics() const { return (UINT)Send(TBM_GETNUMTICS); }
    // The array belongs to the control, so the caller must not free it. It omits the first and
    // last ticks: when GetNumTics returns 5, it has 3 elements.
    DWORD* GetTicArray() const { return (DWORD*)Send(TBM_GETPTICS); }
    int GetTic(int nTic) const { return (int)Send(TBM_GETTIC, nTic); }
    // Gives a client coordinate, whereas GetTic gives the tick's value within the range.
    int GetTicPos(int nTic) const { return (int)Send(TBM_GETTICPOS, nTic); }
    BOOL SetTic(int nTic) { return (BOOL)Send(TBM_SETTIC, 0, nTic); }
    void SetTicFreq(int nFreq) { Send(TBM_SETTICFREQ, nFreq); }
    CWnd* GetBuddy(BOOL fLocation = TRUE) const;
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE);
    void ClearSel(BOOL bRedraw = FALSE) { Send(TBM_CLEARSEL, bRedraw); }
    void ClearTics(BOOL bRedraw = FALSE) { Send(TBM_CLEARTICS, bRedraw); }
};
