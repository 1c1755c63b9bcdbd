// The idle update of one alpha toolbar button. The class library re-inserts a button whose
// style changes, which loses the width the toolbar gave it, so every change puts it back.
#pragma once

#include <afxwin.h>

class CAlphaToolCmdUI : public CCmdUI {
public:
    virtual void Enable(BOOL bOn = TRUE) override;
    virtual void SetCheck(int nCheck = 1) override;
    virtual void SetText(LPCTSTR lpszText) override;
};
