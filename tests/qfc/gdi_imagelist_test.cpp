// Image lists: masked adds, drawing, and the permanent map that list views rely on.
#include <afxcmn.h>

#include <gtest/gtest.h>
#include <testsupport/surface.h>

using quarn::test::Surface;

namespace {

TEST(GdiImageList, MaskedImagesDrawTransparently)
{
    // Two 4 by 4 images side by side: red with a magenta (mask colour) border, then blue.
    Surface strip(8, 4, RGB(255, 0, 255));
    CDC* pStrip = CDC::FromHandle(strip.dc());
    pStrip->FillSolidRect(1, 1, 2, 2, RGB(255, 0, 0));
    pStrip->FillSolidRect(4, 0, 4, 4, RGB(0, 0, 255));
    CBitmap bitmap;
    {
        // The inner scope ends both contexts before the bitmap is used. The bitmap also has to be
        // deselected first, because one still selected into a context cannot be added reliably to
        // an image list.
        CDC dcCopy;
        ASSERT_TRUE(dcCopy.CreateCompatibleDC(nullptr));
        CClientDC screen(nullptr);
        // Made compatible with the screen, not with dcCopy: a new memory context holds a
        // monochrome bitmap, and a bitmap compatible with it would lose the colours.
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 8, 4));
        CBitmap* pOld = dcCopy.SelectObject(&bitmap);
        dcCopy.BitBlt(0, 0, 8, 4, pStrip, 0, 0, SRCCOPY);
        dcCopy.SelectObject(pOld);
    }

    CImageList images;
    ASSERT_TRUE(images.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 1));
    // The 8 pixel wide strip is cut into two images of width 4, and the return value is the index
    // of the first.
    EXPECT_EQ(images.Add(&bitmap, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 2);
    IMAGEINFO info;
    ASSERT_TRUE(images.GetImageInfo(1, &info));
    EXPECT_EQ(CRect(info.rcImage).Size(), CSize(4, 4));

    Surface target(8, 4, RGB(0, 255, 0));
    CDC* pTarget = CDC::FromHandle(target.dc());
    EXPECT_TRUE(images.Draw(pTarget, 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_TRUE(images.Draw(pTarget, 1, CPoint(4, 0), ILD_NORMAL));
    // This corner was magenta in the strip, so the mask lets the green target show through.
    EXPECT_PIXEL(target, 0, 0, RGB(0, 255, 0));
    EXPECT_PIXEL(target, 1, 1, RGB(255, 0, 0));
    EXPECT_PIXEL(target, 5, 2, RGB(0, 0, 255));

    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(images.GetImageCount(), 1);
    AfxDeleteTempMaps();
}

TEST(GdiImageList, PermanentAndTemporaryWrappers)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    EXPECT_EQ(images.Add(hIcon), 0);
    EXPECT_EQ(images.Replace(0, hIcon), 0);
    HICON hCopy = images.ExtractIcon(0);
    EXPECT_NE(hCopy, nullptr);
    ::DestroyIcon(hCopy);

    HIMAGELIST h = images.m_hImageList;
    EXPECT_EQ(CImageList::FromHandlePermanent(h), &images);
    EXPECT_EQ(CImageList::FromHandle(h), &images);
    // Detach takes the list out of the permanent map and gives up ownership, so the destructor of
    // images no longer destroys it and the test has to.
    EXPECT_EQ(images.Detach(), h);
    EXPECT_EQ(CImageList::FromHandlePermanent(h), nullptr);
    CImageList* pTemp = CImageList::FromHandle(h);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_NE(pTemp, &images);
    EXPECT_EQ(pTemp->GetImageCount(), 1);
    // Freeing the temporary wrapper leaves the list itself alone.
    AfxDeleteTempMaps();
    EXPECT_EQ(::ImageList_GetImageCount(h), 1);
    EXPECT_TRUE(::ImageList_Destroy(h));
    EXPECT_EQ(CImageList::FromHandle(nullptr), nullptr);
}

}  // namespace
