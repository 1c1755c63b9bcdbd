// Walk over an icon file held in memory (an icon resource of any module the host names, so
// outside data): every entry handed out lies wholly inside the data.
#pragma once

#include <windows.h>

struct QUARNICONIMAGE {
    int nWidth;           // the image is nWidth x nWidth pixels
    const BYTE* pPixels;  // nWidth * nWidth pixels of 4 bytes (blue, green, red, alpha), bottom-up
};

class CQuarnIconDirectory {
public:
    CQuarnIconDirectory(const void* pData, DWORD dwSize);

    // The directory's image count, or 0 when the header or the directory does not fit the data.
    int GetCount() const { return m_nCount; }
    // FALSE for an entry that does not describe a whole image inside the data.
    BOOL GetImage(int nIndex, QUARNICONIMAGE& image) const;

private:
    const BYTE* m_pData;
    DWORD m_dwSize;
    int m_nCount;
};
