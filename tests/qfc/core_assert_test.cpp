// A broken precondition in a debug build ends the process with the place of the check, instead
// of running on with a bad handle or waiting on a dialog nobody answers.
#include <afxcmn.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DebugChecks, FailedCheckEndsTheProcessNamingItsFileAndLine)
{
#ifdef _DEBUG
    const int nLine = __LINE__ + 1;
    auto fail = [] { ASSERT(1 + 1 == 3); };
    EXPECT_EXIT(fail(), ::testing::ExitedWithCode(3),
                "core_assert_test\\.cpp\\(" + std::to_string(nLine) +
                    "\\): assertion failed: 1 \\+ 1 == 3");

    // A wrapper without a window: its message would go nowhere.
    CListCtrl list;
    EXPECT_EXIT(list.GetItemCount(), ::testing::ExitedWithCode(3),
                "wnd\\.h\\(\\d+\\): assertion failed: ::IsWindow\\(m_hWnd\\)");
#else
    GTEST_SKIP() << "checks are compiled into debug builds only";
#endif
}

}  // namespace
