/*
 * Ties a command ID to an image in one list and, optionally, to another for the checked state; the
 * destructor frees nothing, so the image lists must be released elsewhere.
 */
#include "BitmapMenu.h"

CItemBitmap::CItemBitmap(UINT nCommandID, CImageList* pImageList, UINT nImage)
    : m_nCommandID(nCommandID), m_pImageList(pImageList), m_pCheckedImageList(nullptr),
      m_nImage(nImage), m_nCheckedImage(0)
{}

CItemBitmap::CItemBitmap(UINT nCommandID, CImageList* pImageList, UINT nImage,
                         CImageList* pCheckedImageList, UINT nCheckedImage)
    : m_nCommandID(nCommandID), m_pImageList(pImageList), m_pCheckedImageList(pCheckedImageList),
      m_nImage(nImage), m_nCheckedImage(nCheckedImage)
{}

CItemBitmap::~CItemBitmap() {}
