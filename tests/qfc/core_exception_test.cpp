// The TRY/CATCH macros own the caught exception: it is freed when the handler ends unless the
// handler throws it on.
#include <afx.h>

#include <gtest/gtest.h>

namespace {

// Shared by the tests, so each one that reads it resets it first.
int g_nDeleted = 0;

class CCountedException : public CException {
public:
    ~CCountedException() override { g_nDeleted++; }
};

}  // namespace

TEST(CoreException, CatchFreesTheException)
{
    // The count proves that END_CATCH deletes the exception exactly once, with no Delete call in
    // the handler.
    g_nDeleted = 0;
    bool bHandled = false;
    TRY
    {
        THROW(new CCountedException);
    }
    CATCH(CException, e)
    {
        bHandled = e != nullptr;
    }
    END_CATCH
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(1, g_nDeleted);
}

// Handlers are tried in order: the memory class does not match, the OLE class does, and the
// catch-all must then be skipped.
TEST(CoreException, AndCatchPicksTheFirstMatchingClass)
{
    int nBranch = 0;
    TRY
    {
        AfxThrowOleException(E_FAIL);
    }
    CATCH(CMemoryException, e)
    {
        nBranch = 1;
    }
    AND_CATCH(COleException, e)
    {
        nBranch = e->m_sc == E_FAIL ? 2 : 3;
    }
    AND_CATCH_ALL(e)
    {
        nBranch = 4;
    }
    END_CATCH_ALL
    EXPECT_EQ(2, nBranch);
}

TEST(CoreException, ThrowLastKeepsTheExceptionAlive)
{
    g_nDeleted = 0;
    CException* pOuter = nullptr;
    // The inner handler passes the same object on to the outer one, so leaving the inner block
    // must not delete it.
    TRY{TRY{THROW(new CCountedException);
}
CATCH_ALL(e)
{
    THROW_LAST();
}
END_CATCH_ALL
}
CATCH_ALL(e)
{
    EXPECT_EQ(0, g_nDeleted);
    // Kept only to compare with null; the object is gone once the outer handler ends.
    pOuter = e;
}
END_CATCH_ALL
EXPECT_NE(nullptr, pOuter);
EXPECT_EQ(1, g_nDeleted);
}

// Both throws must deliver the same object, and Delete must not destroy it, since the message is
// read from it after two Delete calls.
TEST(CoreException, MemoryExceptionIsReadyMade)
{
    CMemoryException* pFirst = nullptr;
    CMemoryException* pSecond = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        pFirst = e;
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        pSecond = e;
        e->Delete();
    }
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(pFirst, pSecond);
    char szMessage[64];
    EXPECT_TRUE(pFirst->GetErrorMessage(szMessage, sizeof(szMessage)));
    EXPECT_STREQ("Out of memory.", szMessage);
}

TEST(CoreException, DispatchExceptionFillsExcepInfo)
{
    EXCEPINFO info;
    COleDispatchException* e = new COleDispatchException("bad call", 0, 12);
    // The caller owns the strings that Process puts into info and frees them with SysFreeString.
    COleDispatchException::Process(&info, e);
    e->Delete();
    EXPECT_EQ(12, info.wCode);
    ASSERT_NE(nullptr, info.bstrDescription);
    EXPECT_STREQ(L"bad call", info.bstrDescription);
    ::SysFreeString(info.bstrDescription);
    ::SysFreeString(info.bstrSource);

    // Reusing info shows that the earlier code 12 is overwritten with 0 when the error is carried
    // by scode instead.
    COleException* pOle = new COleException;
    pOle->m_sc = E_INVALIDARG;
    COleDispatchException::Process(&info, pOle);
    pOle->Delete();
    EXPECT_EQ(0, info.wCode);
    EXPECT_EQ(E_INVALIDARG, info.scode);
    ::SysFreeString(info.bstrDescription);
}
