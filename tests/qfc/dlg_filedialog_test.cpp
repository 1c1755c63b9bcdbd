/*
 * Checks how the file dialog prepares its platform structure and what it reports after running
 * modally. The first test only inspects the structure; the second drives a running dialog by
 * posting button clicks, once to accept and once to cancel.
 */
#include <afxdlgs.h>

#include <gtest/gtest.h>

#include "testsupport/modal.h"

using quarn::test::ModalDriver;

TEST(FileDialog, FilterBarsBecomeTheSeparatorsThePlatformWants)
{
    CFileDialog dlg(TRUE, "txt", "notes.txt", OFN_HIDEREADONLY,
                    "Text (*.txt)|*.txt|All Files (*.*)|*.*||");
    const char* f = dlg.m_ofn.lpstrFilter;
    ASSERT_TRUE(f != nullptr);
    EXPECT_STREQ("Text (*.txt)", f);
    f += strlen(f) + 1;
    EXPECT_STREQ("*.txt", f);
    f += strlen(f) + 1;
    EXPECT_STREQ("All Files (*.*)", f);
    f += strlen(f) + 1;
    EXPECT_STREQ("*.*", f);
    f += strlen(f) + 1;
    // The second closing bar becomes the empty string that ends the whole list; each step above
    // skips one string and its terminator.
    EXPECT_EQ('\0', *f);
    EXPECT_STREQ("notes.txt", dlg.m_ofn.lpstrFile);
    EXPECT_STREQ("txt", dlg.m_ofn.lpstrDefExt);
}

TEST(FileDialog, SaveDialogRunsModallyAndReportsTheChosenPath)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    CString path = CString(dir) + "quarn-file-dialog.txt";
    struct Case {
        int button;
        int expected;
    } cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        CFileDialog dlg(FALSE, "txt", path, OFN_HIDEREADONLY, "Text (*.txt)|*.txt||");
        ModalDriver driver([&](HWND hDlg) {
            // Posting rather than sending lets the callback return before the dialog handles the
            // click and closes.
            PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        });
        EXPECT_EQ(c.expected, dlg.DoModal());
        EXPECT_EQ(1, driver.handled());
        if (c.expected == IDOK) {
            EXPECT_STREQ(path, dlg.GetPathName());
            EXPECT_STREQ("quarn-file-dialog.txt", dlg.GetFileName());
            EXPECT_STREQ("txt", dlg.GetFileExt());
            EXPECT_STREQ("quarn-file-dialog", dlg.GetFileTitle());
        }
    }
}
