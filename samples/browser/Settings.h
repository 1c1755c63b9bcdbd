// The browser's settings and their markup file.
#pragma once

#include <afxwin.h>

struct BrowserSettings {
    CString strStartFolder;  // empty: the program's own folder
    BOOL bShowHidden = FALSE;
    CString strNotes;  // lines end in "\r\n", as an edit control keeps them
    CRect rectWindow;  // empty: where the system puts a new window

    BrowserSettings() : rectWindow(0, 0, 0, 0) {}
    bool operator==(const BrowserSettings& other) const;
};

enum class SettingsRead {
    Missing,
    Read,
    Damaged
};

// Missing and Damaged leave the settings as they were, and the file untouched.
SettingsRead ReadSettings(const char* pszPath, BrowserSettings& settings);
// Writes a new file beside the old one and puts it in its place, so that a failed write keeps
// the old settings.
BOOL WriteSettings(const char* pszPath, const BrowserSettings& settings);
