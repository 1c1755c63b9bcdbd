/*
 * Applies the enabled and checked states chosen by command handlers to one button at a time. The
 * toolbar's idle loop sets m_pOther and m_nIndex before the handlers run. Enable and SetCheck then
 * change the style only where needed and have ChangeButtonSize restore the width from the
 * command's record.
 */
#include "AlphaToolCmdUI.h"

#include <string.h>

#include "AlphaToolBar.h"

namespace {

int GetButtonWidth(CAlphaToolBar* pBar, UINT nCommandID)
{
    TBBUTTONINFOA info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_SIZE;
    // The -1 for an unknown command differs from a recorded width, so Enable then tries a resize.
    if (pBar->DefWindowProc(TB_GETBUTTONINFOA, nCommandID, (LPARAM)&info) < 0)
        return -1;
    return info.cx;
}

}  // namespace

void CAlphaToolCmdUI::Enable(BOOL bOn)
{
    // Reported to DoUpdate so that a handler's choice is not overridden by the no-handler rule.
    m_bEnableChanged = TRUE;
    CAlphaToolBar* pBar = static_cast<CAlphaToolBar*>(m_pOther);
    TBBUTTON raw;
    memset(&raw, 0, sizeof(raw));
    pBar->DefWindowProc(TB_GETBUTTON, m_nIndex, (LPARAM)&raw);

    UINT nNewStyle = pBar->GetButtonStyle(m_nIndex) & ~TBBS_DISABLED;
    if (!bOn)
        nNewStyle = (nNewStyle | TBBS_DISABLED) & ~TBBS_PRESSED;

    UINT nCommandID = (UINT)raw.idCommand;
    TBUTTONINFO* pInfo = pBar->FindRecord(nCommandID);
    if (pInfo != nullptr && GetButtonWidth(pBar, nCommandID) != pInfo->nWidth)
        pBar->ChangeButtonSize(nCommandID);

    BOOL bDisabled = (raw.fsState & TBSTATE_ENABLED) == 0;
    BOOL bPressed = (raw.fsState & TBSTATE_PRESSED) != 0;
    // A button held down is not disabled until it is released; a later idle pass does it then.
    if ((bDisabled && bOn) || (!bDisabled && !bPressed && !bOn)) {
        pBar->SetButtonStyle(m_nIndex, nNewStyle);
        if (pInfo != nullptr)
            pBar->ChangeButtonSize(nCommandID);
    }
}

void CAlphaToolCmdUI::SetCheck(int nCheck)
{
    CAlphaToolBar* pBar = static_cast<CAlphaToolBar*>(m_pOther);
    UINT nOldStyle = pBar->GetButtonStyle(m_nIndex);
    UINT nNewStyle = nOldStyle & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1)
        nNewStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nNewStyle |= TBBS_INDETERMINATE;
    nNewStyle |= TBBS_CHECKBOX;
    // Leaving here avoids re-inserting an unchanged button on each idle pass.
    if (nNewStyle == nOldStyle)
        return;
    pBar->SetButtonStyle(m_nIndex, nNewStyle);
    UINT nCommandID = pBar->GetItemID(m_nIndex);
    if (pBar->FindRecord(nCommandID) != nullptr)
        pBar->ChangeButtonSize(nCommandID);
}

// Labels come from the records, so a handler's text is ignored.
void CAlphaToolCmdUI::SetText(LPCTSTR) {}
