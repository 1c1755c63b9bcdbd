// The bar's layout: the default bar, the customization dialog and the layout stored in the
// registry as little-endian 32-bit words (the commands, then the icon size and label position).
#include "AlphaToolBar.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "CustomizeToolbarDlg.h"

namespace {

const char kCommonControlStateKey[] = "Software\\Velmora";
const char kCommonControlStateValue[] = "AlphaBar";

// Assembles the value byte by byte, so neither alignment nor the machine's byte order matters.
// Each byte is widened before its shift, because a promoted int could overflow at 24 bits.
DWORD ReadWord(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// The casts keep the low 8 bits of each shift: 0x0000E101 is stored as 01 E1 00 00.
void WriteWord(BYTE* p, DWORD dwValue)
{
    p[0] = BYTE(dwValue);
    p[1] = BYTE(dwValue >> 8);
    p[2] = BYTE(dwValue >> 16);
    p[3] = BYTE(dwValue >> 24);
}

BOOL IsBarSize(DWORD dwValue)
{
    return dwValue == ALPHABAR_SMALL || dwValue == ALPHABAR_LARGE;
}

BOOL IsTextPos(DWORD dwValue)
{
    // The value is unsigned, so one comparison bounds it on both sides, provided
    // ALPHABAR_SELECTIVETEXT stays the highest position.
    return dwValue <= ALPHABAR_SELECTIVETEXT;
}

// Room for separators beside the commands on a bar with few definitions.
const int kMinStoredButtons = 64;
// With 10 definitions the limit is 64 buttons, with 20 it is 80.
const int kStoredButtonsPerCommand = 4;

// The stored value, or FALSE when it is missing or cannot describe a layout of at most
// nMaxButtons buttons. The length is checked before anything is allocated or read.
BOOL ReadLayout(HKEY hKey, LPCSTR lpszValueName, int nMaxButtons, CArray<UINT, UINT>& commands,
                DWORD& dwSize, DWORD& dwTextPos)
{
    // A length below 8 is refused before 2 is subtracted, since the unsigned result would wrap. A
    // value of 20 bytes holds 3 commands and the two closing words.
    DWORD dwLength = 0;
    if (::RegQueryValueExA(hKey, lpszValueName, nullptr, nullptr, nullptr, &dwLength) !=
            ERROR_SUCCESS ||
        dwLength < 8 || dwLength / 4 - 2 > DWORD(nMaxButtons))
        return FALSE;
    std::vector<BYTE> data(dwLength);
    // The value may change between the two queries. A longer one no longer fits and fails; a
    // shorter one is checked again by its new length.
    if (::RegQueryValueExA(hKey, lpszValueName, nullptr, nullptr, data.data(), &dwLength) !=
            ERROR_SUCCESS ||
        dwLength < 8 || dwLength > data.size())
        return FALSE;
    dwSize = ReadWord(&data[dwLength - 8]);
    dwTextPos = ReadWord(&data[dwLength - 4]);
    if (!IsBarSize(dwSize) || !IsTextPos(dwTextPos))
        return FALSE;
    const DWORD dwButtons = dwLength / 4 - 2;
    commands.SetSize(INT_PTR(dwButtons));
    for (DWORD i = 0; i < dwButtons; ++i)
        commands[INT_PTR(i)] = ReadWord(&data[4 * i]);
    return TRUE;
}

}  // namespace

void CAlphaToolBar::CustomizeBar()
{
    GetToolBarCtrl().SaveState(HKEY_LOCAL_MACHINE, kCommonControlStateKey,
                               kCommonControlStateValue);

    CCustomizeToolbarDlg dlg(nullptr);
    CArray<UINT, UINT> current;
    BuildCurrentArray(&current);
    dlg.SetBarInfo(this, &m_mapButtons, &current, m_nBarSize, m_nTextPos, m_nDefaultBarSize,
                   m_nDefaultTextPos);
    // The dialog rebuilds the bar as the user works, so nothing is left to apply afterwards and
    // the result is not used.
    dlg.DoModal();
}

// Appends to pArray without clearing it. Separators become 0, the form in which ResetToolBar takes
// them back.
void CAlphaToolBar::BuildCurrentArray(CArray<UINT, UINT>* pArray)
{
    if (pArray == nullptr)
        return;
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button;
        memset(&button, 0, sizeof(button));
        DefWindowProc(TB_GETBUTTON, i, (LPARAM)&button);
        pArray->Add((button.fsStyle & TBSTYLE_SEP) ? 0 : (UINT)button.idCommand);
    }
}

// Resets the bar and hands an open dialog the default layout as its current one. SetBarInfo
// appends, so the dialog has to empty its arrays before calling this.
void CAlphaToolBar::BuildDefaultBar(CCustomizeToolbarDlg* pDlg)
{
    ResetToolBar(&m_arrDefaultBar, m_nDefaultBarSize, m_nDefaultTextPos);
    if (pDlg != nullptr)
        pDlg->SetBarInfo(this, &m_mapButtons, &m_arrDefaultBar, m_nDefaultBarSize,
                         m_nDefaultTextPos, m_nDefaultBarSize, m_nDefaultTextPos);
}

int CAlphaToolBar::GetMaxStoredButtons() const
{
    return std::max(kMinStoredButtons, kStoredButtonsPerCommand * (int)m_mapButtons.GetCount());
}

// Writes the commands, then size and label position, in the order ReadLayout expects. Three
// buttons make 20 bytes, and an empty bar still makes 8.
BOOL CAlphaToolBar::SaveBarState(HKEY hKeyRoot, LPCSTR lpszSubKey, LPCSTR lpszValueName)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(hKeyRoot, lpszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return FALSE;
    CArray<UINT, UINT> layout;
    BuildCurrentArray(&layout);
    layout.Add((UINT)m_nBarSize);
    layout.Add((UINT)m_nTextPos);
    std::vector<BYTE> data(size_t(layout.GetSize()) * 4);
    for (INT_PTR i = 0; i < layout.GetSize(); ++i)
        WriteWord(&data[size_t(i) * 4], layout[i]);
    LONG lResult =
        ::RegSetValueExA(hKey, lpszValueName, 0, REG_BINARY, data.data(), (DWORD)data.size());
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

// SetResourceInfo has to run first, since the length limit and the button records come from its
// map. TRUE means that a stored layout was applied.
BOOL CAlphaToolBar::LoadBarState(HKEY hKeyRoot, LPCSTR lpszSubKey, LPCSTR lpszValueName,
                                 BOOL bDefaultIfMissing)
{
    HKEY hKey = nullptr;
    // Read access is enough, and all a standard user may have on the key.
    if (lpszSubKey == nullptr || *lpszSubKey == '\0' || lpszValueName == nullptr ||
        *lpszValueName == '\0' ||
        ::RegOpenKeyExA(hKeyRoot, lpszSubKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS) {
        // A key that cannot be opened gives the default bar whatever bDefaultIfMissing says; the
        // flag governs a missing or rejected value below.
        BuildDefaultBar(nullptr);
        return FALSE;
    }
    CArray<UINT, UINT> commands;
    DWORD dwSize = 0;
    DWORD dwTextPos = 0;
    BOOL bRead =
        ReadLayout(hKey, lpszValueName, GetMaxStoredButtons(), commands, dwSize, dwTextPos);
    ::RegCloseKey(hKey);
    if (!bRead) {
        if (bDefaultIfMissing)
            BuildDefaultBar(nullptr);
        return FALSE;
    }
    m_nBarSize = (ALPHABARSIZE)dwSize;
    m_nTextPos = (ALPHABARTEXTPOS)dwTextPos;
    ResetToolBar(&commands, m_nBarSize, m_nTextPos);
    return TRUE;
}
