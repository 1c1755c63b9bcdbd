/*
 * Finds images in an icon file held in memory without copying them. The constructor settles the
 * count once; GetImage then checks the entry's own range and returns a pointer into the caller's
 * buffer, which must outlive it.
 */
#include "IconDirectory.h"

namespace {

const DWORD kHeaderSize = 6;
const DWORD kEntrySize = 16;
const DWORD kImageHeaderSize = 40;

DWORD ReadDword(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

}  // namespace

CQuarnIconDirectory::CQuarnIconDirectory(const void* pData, DWORD dwSize)
    : m_pData(static_cast<const BYTE*>(pData)), m_dwSize(dwSize), m_nCount(0)
{
    if (m_pData == nullptr || m_dwSize < kHeaderSize)
        return;
    // Only the low byte of the 16-bit count is read, as the icons have always been read.
    int nCount = m_pData[4];
    // Two images need 6 + 16 * 2 = 38 bytes; with fewer the count stays 0 and GetImage refuses
    // every index.
    if (kHeaderSize + kEntrySize * DWORD(nCount) <= m_dwSize)
        m_nCount = nCount;
}

BOOL CQuarnIconDirectory::GetImage(int nIndex, QUARNICONIMAGE& image) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    const BYTE* pEntry = m_pData + kHeaderSize + kEntrySize * DWORD(nIndex);
    DWORD nWidth = pEntry[0];
    DWORD dwLength = ReadDword(pEntry + 8);
    DWORD dwOffset = ReadDword(pEntry + 12);
    // With dwOffset known not to exceed m_dwSize the subtraction cannot wrap, whereas dwOffset +
    // dwLength could.
    if (nWidth == 0 || dwOffset > m_dwSize || dwLength > m_dwSize - dwOffset)
        return FALSE;
    // A width of 16 needs 40 + 4 * 16 * 16 = 1064 bytes.
    if (kImageHeaderSize + 4 * nWidth * nWidth > dwLength)
        return FALSE;
    image.nWidth = int(nWidth);
    image.pPixels = m_pData + dwOffset + kImageHeaderSize;
    return TRUE;
}
