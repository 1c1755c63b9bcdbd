// Temporary wrappers: made on demand for handles without a permanent object, freed when the
// temporary maps are cleaned (unless locked); permanent objects are never touched.
#include <afx.h>

#include <gtest/gtest.h>

namespace {

// Wrappers alive right now, temporary and permanent alike; it is how the tests see creation and
// deletion.
int g_nLive = 0;

class CFakeWrapper : public CObject {
public:
    CFakeWrapper() { g_nLive++; }
    ~CFakeWrapper() override { g_nLive--; }
    HANDLE m_h = nullptr;
};

// The map calls this when a handle has no wrapper yet; storing the handle lets a test check which
// one was passed.
CObject* PASCAL NewTemp(HANDLE h)
{
    CFakeWrapper* p = new CFakeWrapper;
    p->m_h = h;
    return p;
}

// Detaches the handle before deleting, as a real wrapper must not close a handle it does not own.
void PASCAL DeleteTemp(CObject* pObject)
{
    static_cast<CFakeWrapper*>(pObject)->m_h = nullptr;
    delete pObject;
}

HANDLE Handle(UINT_PTR n)
{
    return (HANDLE)n;
}

// TearDown runs after the locals of the test body are destroyed, so a wrapper still counted there
// was leaked.
class CoreHandleMap : public ::testing::Test {
protected:
    void SetUp() override { g_nLive = 0; }
    void TearDown() override { EXPECT_EQ(0, g_nLive); }
};

}  // namespace

TEST_F(CoreHandleMap, TemporaryObjectsLiveUntilIdle)
{
    CHandleMap map(NewTemp, DeleteTemp);
    // A null handle yields null and creates no wrapper.
    EXPECT_EQ(nullptr, map.FromHandle(nullptr));

    CObject* p1 = map.FromHandle(Handle(0x1000));
    ASSERT_NE(nullptr, p1);
    // Asking again returns the cached wrapper rather than making a second one.
    EXPECT_EQ(p1, map.FromHandle(Handle(0x1000)));
    EXPECT_EQ(Handle(0x1000), static_cast<CFakeWrapper*>(p1)->m_h);
    // Handles sharing a bucket stay apart.
    CObject* p2 = map.FromHandle(Handle(0x1000 + 17));
    EXPECT_NE(p1, p2);
    EXPECT_EQ(2, g_nLive);
    EXPECT_EQ(2, map.GetTemporaryCount());
    EXPECT_EQ(p1, map.LookupTemporary(Handle(0x1000)));
    EXPECT_EQ(nullptr, map.LookupPermanent(Handle(0x1000)));

    EXPECT_TRUE(AfxDeleteTempMaps());
    EXPECT_EQ(0, g_nLive);
    EXPECT_EQ(0, map.GetTemporaryCount());
    EXPECT_EQ(nullptr, map.LookupTemporary(Handle(0x1000)));
}

TEST_F(CoreHandleMap, PermanentObjectsWinAndSurviveIdle)
{
    CHandleMap map(NewTemp, DeleteTemp);
    // Lives on the stack, so the map must never delete it.
    CFakeWrapper permanent;
    map.SetPermanent(Handle(0x2000), &permanent);
    // The count stays at 1 because the permanent object is returned and no temporary is made.
    EXPECT_EQ(&permanent, map.FromHandle(Handle(0x2000)));
    EXPECT_EQ(1, g_nLive);
    AfxDeleteTempMaps();
    EXPECT_EQ(&permanent, map.LookupPermanent(Handle(0x2000)));

    // This only drops the mapping; the object lives on, and the next FromHandle makes a temporary
    // beside it, hence 2 live.
    map.RemoveHandle(Handle(0x2000));
    EXPECT_EQ(0, map.GetPermanentCount());
    CObject* pTemp = map.FromHandle(Handle(0x2000));
    EXPECT_NE(&permanent, pTemp);
    EXPECT_EQ(2, g_nLive);
    AfxDeleteTempMaps();
    EXPECT_EQ(1, g_nLive);
}

TEST_F(CoreHandleMap, LockedMapsKeepTemporaryObjects)
{
    CHandleMap map(NewTemp, DeleteTemp);
    map.FromHandle(Handle(0x3000));
    // Locks nest: the first unlock leaves the maps locked and returns FALSE, the second cleans
    // them and returns TRUE, and one more has nothing to release.
    AfxLockTempMaps();
    AfxLockTempMaps();
    EXPECT_FALSE(AfxDeleteTempMaps());
    EXPECT_FALSE(AfxUnlockTempMaps());
    EXPECT_EQ(1, g_nLive);
    EXPECT_TRUE(AfxUnlockTempMaps());
    EXPECT_EQ(0, g_nLive);
    EXPECT_FALSE(AfxUnlockTempMaps());
}

TEST_F(CoreHandleMap, DestroyingTheMapFreesItsTemporaries)
{
    {
        // The inner scope destroys the map before the count is checked, without any cleaning call.
        CHandleMap map(NewTemp, DeleteTemp);
        map.FromHandle(Handle(0x4000));
        EXPECT_EQ(1, g_nLive);
    }
    EXPECT_EQ(0, g_nLive);
    // The thread no longer knows the map.
    EXPECT_TRUE(AfxDeleteTempMaps());
}
