// Message-map declaration macros and the ON_ entry macros.
//
// BEGIN_MESSAGE_MAP defines the table inside the class's own static function, so each entry
// names its handler as ThisClass::member and the cast to the handler type the signature code
// promises checks the handler's signature at compile time.
#pragma once

// The entry macros read as a table, one per line.
// clang-format off

typedef void (CWnd::*AFX_PMSGW)();

// Declares the static function that a derived class's table links to and the virtual one that
// finds the table of the object's actual class. It leaves the access level at protected, so
// members declared after it need their own access specifier, and the override keyword demands a
// base class with a virtual GetMessageMap.
#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const override;

// The entries convert each handler to the common member type and back, which the compiler's
// cast check would flag in every table.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    _Pragma("GCC diagnostic push") \
    _Pragma("GCC diagnostic ignored \"-Wcast-function-type\"") \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The AfxSig_end row closes the table; messageMap records no row count, so a scan depends on this
// row. The link to the base is the address of its function, not of its map, so a lookup can climb
// from class to class by calling it. The pop undoes the push in BEGIN_MESSAGE_MAP, so the two
// macros must come in pairs.
#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}}; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                              &_messageEntries[0]}; \
        return &messageMap; \
    } \
    _Pragma("GCC diagnostic pop")

// A window handler cast to the type its signature code promises.
#define QFC_WND_PMSG(fn, ...) ((AFX_PMSG)(AFX_PMSGW)(static_cast<__VA_ARGS__>(&ThisClass::fn)))
// A command handler (any command target) cast likewise.
#define QFC_CMD_PMSG(fn, ...) ((AFX_PMSG)(static_cast<__VA_ARGS__>(&ThisClass::fn)))

// The columns are message, notification code, first and last id, signature code and handler.
// ON_WM_SIZE() gives {WM_SIZE, 0, 0, 0, AfxSig_vwii, handler} with its comma, so table lines take
// no separator. The compiler checks the member against the handler type only; that this type
// agrees with the signature code is up to the macro, so change both together.
#define QFC_ON_WM(msg, sig, fn, ...) {msg, 0, 0, 0, sig, QFC_WND_PMSG(fn, __VA_ARGS__)},

// Window messages.
#define ON_WM_CREATE() QFC_ON_WM(WM_CREATE, AfxSig_is, OnCreate, int (CWnd::*)(LPCREATESTRUCT))
#define ON_WM_NCCREATE() QFC_ON_WM(WM_NCCREATE, AfxSig_bs, OnNcCreate, BOOL (CWnd::*)(LPCREATESTRUCT))
#define ON_WM_DESTROY() QFC_ON_WM(WM_DESTROY, AfxSig_vv, OnDestroy, void (CWnd::*)())
// The last message a window gets, after its children are gone, whereas WM_DESTROY arrives while
// they still exist.
#define ON_WM_NCDESTROY() QFC_ON_WM(WM_NCDESTROY, AfxSig_vv, OnNcDestroy, void (CWnd::*)())
#define ON_WM_PAINT() QFC_ON_WM(WM_PAINT, AfxSig_vv, OnPaint, void (CWnd::*)())
#define ON_WM_NCPAINT() QFC_ON_WM(WM_NCPAINT, AfxSig_vv, OnNcPaint, void (CWnd::*)())
#define ON_WM_CLOSE() QFC_ON_WM(WM_CLOSE, AfxSig_vv, OnClose, void (CWnd::*)())
#define ON_WM_CANCELMODE() QFC_ON_WM(WM_CANCELMODE, AfxSig_vv, OnCancelMode, void (CWnd::*)())
#define ON_WM_ERASEBKGND() QFC_ON_WM(WM_ERASEBKGND, AfxSig_bD, OnEraseBkgnd, BOOL (CWnd::*)(CDC*))
// Width and height are the low and high halves of lParam: 0x00C80140 gives 320 and 200.
#define ON_WM_SIZE() QFC_ON_WM(WM_SIZE, AfxSig_vwii, OnSize, void (CWnd::*)(UINT, int, int))
#define ON_WM_MOVE() QFC_ON_WM(WM_MOVE, AfxSig_vii, OnMove, void (CWnd::*)(int, int))
#define ON_WM_TIMER() QFC_ON_WM(WM_TIMER, AfxSig_vw, OnTimer, void (CWnd::*)(UINT))
#define ON_WM_ENABLE() QFC_ON_WM(WM_ENABLE, AfxSig_vb, OnEnable, void (CWnd::*)(BOOL))
#define ON_WM_SETCURSOR() QFC_ON_WM(WM_SETCURSOR, AfxSig_bWww, OnSetCursor, BOOL (CWnd::*)(CWnd*, UINT, UINT))
#define ON_WM_SYSCOLORCHANGE() QFC_ON_WM(WM_SYSCOLORCHANGE, AfxSig_vv, OnSysColorChange, void (CWnd::*)())
#define ON_WM_SETTINGCHANGE() QFC_ON_WM(WM_SETTINGCHANGE, AfxSig_vws, OnSettingChange, void (CWnd::*)(UINT, LPCTSTR))
#define ON_WM_MOUSEACTIVATE() QFC_ON_WM(WM_MOUSEACTIVATE, AfxSig_iWww, OnMouseActivate, int (CWnd::*)(CWnd*, UINT, UINT))
// The handler's order differs from the message's: the state and the minimized flag are the two
// halves of wParam, and the other window, which may be NULL, is lParam.
#define ON_WM_ACTIVATE() QFC_ON_WM(WM_ACTIVATE, AfxSig_vwWb, OnActivate, void (CWnd::*)(UINT, CWnd*, BOOL))
#define ON_WM_SETFOCUS() QFC_ON_WM(WM_SETFOCUS, AfxSig_vW, OnSetFocus, void (CWnd::*)(CWnd*))
#define ON_WM_KILLFOCUS() QFC_ON_WM(WM_KILLFOCUS, AfxSig_vW, OnKillFocus, void (CWnd::*)(CWnd*))
#define ON_WM_CAPTURECHANGED() QFC_ON_WM(WM_CAPTURECHANGED, AfxSig_vW, OnCaptureChanged, void (CWnd::*)(CWnd*))
#define ON_WM_LBUTTONDOWN() QFC_ON_WM(WM_LBUTTONDOWN, AfxSig_vwp, OnLButtonDown, void (CWnd::*)(UINT, CPoint))
#define ON_WM_LBUTTONUP() QFC_ON_WM(WM_LBUTTONUP, AfxSig_vwp, OnLButtonUp, void (CWnd::*)(UINT, CPoint))
// Sent only to windows whose class has CS_DBLCLKS. The second press arrives as this message in
// place of a second WM_LBUTTONDOWN, so the sequence is down, up, double-click, up.
#define ON_WM_LBUTTONDBLCLK() QFC_ON_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, OnLButtonDblClk, void (CWnd::*)(UINT, CPoint))
#define ON_WM_RBUTTONDOWN() QFC_ON_WM(WM_RBUTTONDOWN, AfxSig_vwp, OnRButtonDown, void (CWnd::*)(UINT, CPoint))
#define ON_WM_RBUTTONUP() QFC_ON_WM(WM_RBUTTONUP, AfxSig_vwp, OnRButtonUp, void (CWnd::*)(UINT, CPoint))
#define ON_WM_RBUTTONDBLCLK() QFC_ON_WM(WM_RBUTTONDBLCLK, AfxSig_vwp, OnRButtonDblClk, void (CWnd::*)(UINT, CPoint))
#define ON_WM_MBUTTONDOWN() QFC_ON_WM(WM_MBUTTONDOWN, AfxSig_vwp, OnMButtonDown, void (CWnd::*)(UINT, CPoint))
#define ON_WM_MBUTTONUP() QFC_ON_WM(WM_MBUTTONUP, AfxSig_vwp, OnMButtonUp, void (CWnd::*)(UINT, CPoint))
#define ON_WM_MBUTTONDBLCLK() QFC_ON_WM(WM_MBUTTONDBLCLK, AfxSig_vwp, OnMButtonDblClk, void (CWnd::*)(UINT, CPoint))
#define ON_WM_MOUSEMOVE() QFC_ON_WM(WM_MOUSEMOVE, AfxSig_vwp, OnMouseMove, void (CWnd::*)(UINT, CPoint))
// The short is signed because the wheel turns both ways: one notch is 120, or -120 (0xFF88 in the
// high half of wParam) toward the user. The point is in screen coordinates, unlike that of the
// button messages.
#define ON_WM_MOUSEWHEEL() QFC_ON_WM(WM_MOUSEWHEEL, AfxSig_bwsp, OnMouseWheel, BOOL (CWnd::*)(UINT, short, CPoint))
#define ON_WM_NCLBUTTONDOWN() QFC_ON_WM(WM_NCLBUTTONDOWN, AfxSig_vwp, OnNcLButtonDown, void (CWnd::*)(UINT, CPoint))
#define ON_WM_NCLBUTTONUP() QFC_ON_WM(WM_NCLBUTTONUP, AfxSig_vwp, OnNcLButtonUp, void (CWnd::*)(UINT, CPoint))
#define ON_WM_NCMOUSEMOVE() QFC_ON_WM(WM_NCMOUSEMOVE, AfxSig_vwp, OnNcMouseMove, void (CWnd::*)(UINT, CPoint))
#define ON_WM_KEYDOWN() QFC_ON_WM(WM_KEYDOWN, AfxSig_vwww, OnKeyDown, void (CWnd::*)(UINT, UINT, UINT))
#define ON_WM_KEYUP() QFC_ON_WM(WM_KEYUP, AfxSig_vwww, OnKeyUp, void (CWnd::*)(UINT, UINT, UINT))
#define ON_WM_SYSKEYDOWN() QFC_ON_WM(WM_SYSKEYDOWN, AfxSig_vwww, OnSysKeyDown, void (CWnd::*)(UINT, UINT, UINT))
#define ON_WM_SYSKEYUP() QFC_ON_WM(WM_SYSKEYUP, AfxSig_vwww, OnSysKeyUp, void (CWnd::*)(UINT, UINT, UINT))
#define ON_WM_CHAR() QFC_ON_WM(WM_CHAR, AfxSig_vwww, OnChar, void (CWnd::*)(UINT, UINT, UINT))
#define ON_WM_SYSCHAR() QFC_ON_WM(WM_SYSCHAR, AfxSig_vwww, OnSysChar, void (CWnd::*)(UINT, UINT, UINT))
#define ON_WM_GETDLGCODE() QFC_ON_WM(WM_GETDLGCODE, AfxSig_wv, OnGetDlgCode, UINT (CWnd::*)())
// Goes to the owner window, with the control's id as the int, or 0 for a menu. AfxSig_vOWNER
// serves three structure types, so only the handler type in each macro keeps a handler from being
// bound to the wrong one.
#define ON_WM_DRAWITEM() QFC_ON_WM(WM_DRAWITEM, AfxSig_vOWNER, OnDrawItem, void (CWnd::*)(int, LPDRAWITEMSTRUCT))
#define ON_WM_MEASUREITEM() QFC_ON_WM(WM_MEASUREITEM, AfxSig_vOWNER, OnMeasureItem, void (CWnd::*)(int, LPMEASUREITEMSTRUCT))
#define ON_WM_DELETEITEM() QFC_ON_WM(WM_DELETEITEM, AfxSig_vOWNER, OnDeleteItem, void (CWnd::*)(int, LPDELETEITEMSTRUCT))
#define ON_WM_COMPAREITEM() QFC_ON_WM(WM_COMPAREITEM, AfxSig_iis, OnCompareItem, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT))
#define ON_WM_CTLCOLOR() QFC_ON_WM(WM_CTLCOLOR, AfxSig_hDWw, OnCtlColor, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT))
// The pointer is NULL when the window's own scroll bar is the source. The position comes from 16
// bits of wParam, so a larger range needs GetScrollInfo.
#define ON_WM_HSCROLL() QFC_ON_WM(WM_HSCROLL, AfxSig_vwwW, OnHScroll, void (CWnd::*)(UINT, UINT, CScrollBar*))
#define ON_WM_VSCROLL() QFC_ON_WM(WM_VSCROLL, AfxSig_vwwW, OnVScroll, void (CWnd::*)(UINT, UINT, CScrollBar*))
#define ON_WM_NCHITTEST() QFC_ON_WM(WM_NCHITTEST, AfxSig_wp, OnNcHitTest, UINT (CWnd::*)(CPoint))
// The default handling of this message is what sends WM_SIZE and WM_MOVE; a handler that does not
// pass it on keeps OnSize and OnMove from being called.
#define ON_WM_WINDOWPOSCHANGED() QFC_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_vPOS, OnWindowPosChanged, void (CWnd::*)(WINDOWPOS*))
#define ON_WM_WINDOWPOSCHANGING() QFC_ON_WM(WM_WINDOWPOSCHANGING, AfxSig_vPOS, OnWindowPosChanging, void (CWnd::*)(WINDOWPOS*))
#define ON_WM_SHOWWINDOW() QFC_ON_WM(WM_SHOWWINDOW, AfxSig_vbw, OnShowWindow, void (CWnd::*)(BOOL, UINT))
// The point is in screen coordinates, and is (-1, -1) when the menu was asked for from the
// keyboard, so the handler must then choose a position.
#define ON_WM_CONTEXTMENU() QFC_ON_WM(WM_CONTEXTMENU, AfxSig_vWp, OnContextMenu, void (CWnd::*)(CWnd*, CPoint))
// Can arrive before WM_NCCREATE, so the handler must not count on anything set up during creation.
#define ON_WM_GETMINMAXINFO() QFC_ON_WM(WM_GETMINMAXINFO, AfxSig_vMMI, OnGetMinMaxInfo, void (CWnd::*)(MINMAXINFO*))
// When the BOOL is FALSE, lParam points to a single RECT, so only rgrc[0] of the structure may be
// touched.
#define ON_WM_NCCALCSIZE() QFC_ON_WM(WM_NCCALCSIZE, AfxSig_vCALC, OnNcCalcSize, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*))
#define ON_WM_PARENTNOTIFY() QFC_ON_WM(WM_PARENTNOTIFY, AfxSig_vwl, OnParentNotify, void (CWnd::*)(UINT, LPARAM))
// The system uses the low four bits of the command itself, so mask them before comparing: 0xF012 &
// 0xFFF0 is 0xF010, SC_MOVE.
#define ON_WM_SYSCOMMAND() QFC_ON_WM(WM_SYSCOMMAND, AfxSig_vwl, OnSysCommand, void (CWnd::*)(UINT, LPARAM))
#define ON_WM_INITMENUPOPUP() QFC_ON_WM(WM_INITMENUPOPUP, AfxSig_vMwb, OnInitMenuPopup, void (CWnd::*)(CMenu*, UINT, BOOL))
#define ON_WM_MENUSELECT() QFC_ON_WM(WM_MENUSELECT, AfxSig_vwwh, OnMenuSelect, void (CWnd::*)(UINT, UINT, HMENU))

// Messages reflected back to the control that sent them.
#define ON_WM_CTLCOLOR_REFLECT() QFC_ON_WM(WM_CTLCOLOR + WM_REFLECT_BASE, AfxSig_hDw, CtlColor, HBRUSH (CWnd::*)(CDC*, UINT))
// Adding WM_REFLECT_BASE keeps a control's own drawing request apart from a WM_DRAWITEM it gets as
// the owner of others. No id is passed, since the receiver is the control itself.
#define ON_WM_DRAWITEM_REFLECT() QFC_ON_WM(WM_DRAWITEM + WM_REFLECT_BASE, AfxSig_vs, DrawItem, void (CWnd::*)(LPDRAWITEMSTRUCT))
#define ON_WM_MEASUREITEM_REFLECT() QFC_ON_WM(WM_MEASUREITEM + WM_REFLECT_BASE, AfxSig_vs, MeasureItem, void (CWnd::*)(LPMEASUREITEMSTRUCT))
#define ON_WM_DELETEITEM_REFLECT() QFC_ON_WM(WM_DELETEITEM + WM_REFLECT_BASE, AfxSig_vs, DeleteItem, void (CWnd::*)(LPDELETEITEMSTRUCT))
#define ON_WM_COMPAREITEM_REFLECT() QFC_ON_WM(WM_COMPAREITEM + WM_REFLECT_BASE, AfxSig_is_r, CompareItem, int (CWnd::*)(LPCOMPAREITEMSTRUCT))
#define ON_WM_HSCROLL_REFLECT() QFC_ON_WM(WM_HSCROLL + WM_REFLECT_BASE, AfxSig_vww, HScroll, void (CWnd::*)(UINT, UINT))
#define ON_WM_VSCROLL_REFLECT() QFC_ON_WM(WM_VSCROLL + WM_REFLECT_BASE, AfxSig_vww, VScroll, void (CWnd::*)(UINT, UINT))
#define ON_WM_PARENTNOTIFY_REFLECT() QFC_ON_WM(WM_PARENTNOTIFY + WM_REFLECT_BASE, AfxSig_vwl, ParentNotify, void (CWnd::*)(UINT, LPARAM))

// User-defined and registered messages.
#define ON_MESSAGE(message, memberFxn) \
    {message, 0, 0, 0, AfxSig_lwl, QFC_WND_PMSG(memberFxn, LRESULT (CWnd::*)(WPARAM, LPARAM))},
// The number from RegisterWindowMessage is known only at run time, so the row holds 0xC000, the
// lowest such number, as a marker and puts the address of the variable in the signature column.
// The variable must be a UINT that outlives the table and is set before the message can be
// matched.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
     QFC_WND_PMSG(memberFxn, LRESULT (CWnd::*)(WPARAM, LPARAM))},
#define ON_THREAD_MESSAGE(message, memberFxn) \
    {message, 0, 0, 0, AfxSig_vwl, QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)(WPARAM, LPARAM))},

// Commands and their update handlers.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSig_vv, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)())},
// The handler gets the id and returns BOOL: TRUE ends the routing, FALSE lets the search for a
// handler go on.
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSig_bw, \
     QFC_CMD_PMSG(memberFxn, BOOL (CCmdTarget::*)(UINT))},
// Both ends are included: 100 and 109 cover ten ids, and the UINT tells the handler which one
// came. The WORD casts keep 16 bits, the width of an id in WM_COMMAND.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSig_vwv, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)(UINT))},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSig_bw, \
     QFC_CMD_PMSG(memberFxn, BOOL (CCmdTarget::*)(UINT))},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), AfxSig_cmdui, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)(CCmdUI*))},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast), AfxSig_cmdui, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)(CCmdUI*))},
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)CN_UPDATE_COMMAND_UI, 0, 0, AfxSig_cmdui, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)(CCmdUI*))},

// Control notifications through WM_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSig_vv, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)())},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSig_vwv, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)(UINT))},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSig_vv, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)())},
// TRUE stops the notification at the control; FALSE lets the parent handle it too, a choice the
// plain form does not offer.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSig_bv, \
     QFC_CMD_PMSG(memberFxn, BOOL (CCmdTarget::*)())},

// Notifications through WM_NOTIFY.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSig_vNMHDRpl, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)(NMHDR*, LRESULT*))},
// The code is cut to 16 bits: NM_CLICK, which is -2, is stored as 0xFFFE, so a lookup must compare
// the same 16 bits.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSig_vwNMHDRpl, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*))},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSig_bwNMHDRpl, \
     QFC_CMD_PMSG(memberFxn, BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*))},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSig_bwNMHDRpl, \
     QFC_CMD_PMSG(memberFxn, BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*))},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSig_vNMHDRpl, \
     QFC_CMD_PMSG(memberFxn, void (CCmdTarget::*)(NMHDR*, LRESULT*))},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSig_bNMHDRpl, \
     QFC_CMD_PMSG(memberFxn, BOOL (CCmdTarget::*)(NMHDR*, LRESULT*))},

// Button, combo box, edit and list box notifications.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// Sent for the user's choice, not for a selection set by CB_SETCURSEL.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Comes before the new text is drawn, so the control can still be resized to fit; EN_CHANGE comes
// after.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// Needs the LBS_NOTIFY style, and is not sent when LB_SETCURSEL changes the selection.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// Needs the SS_NOTIFY style; a static control without it reports no clicks.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
// clang-format on
