// The shortcut wrapper over the system's shell-link object, against real files in a scratch
// folder. The test host has initialised OLE.
#include <afxwin.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OXShortcut.h"

namespace {

// A folder of that name counts as missing: the attribute query succeeds for it, but the directory
// bit turns the answer to false.
bool FileExists(const std::string& path)
{
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Returns the whole file as bytes. A file that can't be opened gives the same empty vector as an
// empty file, which HeaderShowCommand then turns into a value that fails the comparison.
std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    // Binary mode matters: text mode would translate line ends and shift the header offsets that
    // HeaderShowCommand relies on.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    unsigned char buffer[4096];
    size_t read;
    // The last block is usually shorter than the buffer, so only the count read is appended; the
    // following read returns 0 and ends the loop.
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + read);
    std::fclose(file);
    return bytes;
}

// Makes a small file to serve as a link target; the tests need it to exist, not to run. Buffered
// bytes may reach the disk as late as fclose, so a failing close counts as a failed write too.
bool WriteFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fputs("MZ", file);
    return std::fclose(file) == 0;
}

// The fixed header of a shortcut file keeps the show command at offset 60 and the hot key at 64.
DWORD HeaderShowCommand(const std::vector<unsigned char>& bytes)
{
    // The four bytes are stored lowest first: 07 00 00 00 gives 7, which is SW_SHOWMINNOACTIVE.
    // The casts to DWORD keep the shift by 24 out of signed arithmetic. A file shorter than 64
    // bytes gives 0xFFFFFFFF, which is no show command, so the comparison fails instead of reading
    // past the end.
    return bytes.size() < 64 ? 0xFFFFFFFF
                             : DWORD(bytes[60]) | DWORD(bytes[61]) << 8 | DWORD(bytes[62]) << 16 |
                                   DWORD(bytes[63]) << 24;
}

// Gives each test a new folder holding one target file, and removes the folder with whatever the
// test wrote into it. The folder name joins the process id and a running number, so test processes
// running side by side don't share one.
class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH];
        ASSERT_NE(0u, ::GetTempPathA(sizeof(szTemp), szTemp));
        char szName[64];
        std::snprintf(szName, sizeof(szName), "quarn-shortcut-%lu-%d", ::GetCurrentProcessId(),
                      s_nextFolder++);
        m_dir = std::string(szTemp) + szName;
        // Creation fails if the folder is already there, so a test stops here instead of working
        // among the files of another run.
        ASSERT_TRUE(::CreateDirectoryA(m_dir.c_str(), nullptr));
        // The space in the name is there to be carried through: the tests compare the complete
        // path after it has been through a shortcut.
        m_target = Path("target program.exe");
        ASSERT_TRUE(WriteFile(m_target));
    }

    void TearDown() override { RemoveTree(m_dir); }

    std::string Path(const std::string& name) const { return m_dir + "\\" + name; }

    // Removes a folder depth first, because RemoveDirectoryA refuses a folder that still has
    // entries. Failed deletions are not reported.
    static void RemoveTree(const std::string& dir)
    {
        WIN32_FIND_DATAA found;
        HANDLE hFind = ::FindFirstFileA((dir + "\\*").c_str(), &found);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                std::string name = found.cFileName;
                // Following ".." would climb out of the folder being removed. In a do-while loop,
                // continue goes to the condition, so FindNextFileA still moves on to the next
                // entry.
                if (name == "." || name == "..")
                    continue;
                std::string path = dir + "\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path);
                else
                    ::DeleteFileA(path.c_str());
            } while (::FindNextFileA(hFind, &found));
            ::FindClose(hFind);
        }
        ::RemoveDirectoryA(dir.c_str());
    }

    // Shared by all tests of the process, since each test runs in a fixture object of its own and
    // a plain member would start at 0 again.
    static int s_nextFolder;
    std::string m_dir;
    std::string m_target;
};

int ShortcutTest::s_nextFolder = 0;

TEST(ShortcutClass, IsDynamicallyCreatable)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(COXShortcut);
    EXPECT_STREQ("COXShortcut", pClass->m_lpszClassName);
    // 0xFFFF is the schema MFC gives to classes that can be created dynamically but not
    // serialised; a serialisable class would have its own version number here.
    EXPECT_EQ(0xFFFFu, pClass->m_wSchema);
    // CreateObject allocates with new and hands the object to the caller, hence the delete at the
    // end.
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(COXShortcut)));
    EXPECT_EQ(0, static_cast<COXShortcut*>(pObject)->GetLastError());
    delete pObject;
}

TEST_F(ShortcutTest, FileNamesGetTheLinkExtensionOnlyWithoutOne)
{
    // The dot in the folder name is the point of the second case: the extension has to be looked
    // for in the last part of the path, or "My.Links\App" would pass as already having one.
    ASSERT_TRUE(::CreateDirectoryA(Path("My.Links").c_str(), nullptr));
    struct Case {
        const char* given;
        const char* written;
    } cases[] = {
        {"App", "App.lnk"},
        {"My.Links\\App", "My.Links\\App.lnk"},
        {"App.txt", "App.txt"},
        {"Other.lnk", "Other.lnk"},
    };
    for (const Case& c : cases) {
        COXShortcut shortcut;
        // Given a target, Open creates the shortcut and writes it straight away: the file is
        // checked before Close and without any call to Save.
        ASSERT_TRUE(shortcut.Open(Path(c.given).c_str(), m_target.c_str())) << c.given;
        EXPECT_STREQ(Path(c.written).c_str(), (LPCTSTR)shortcut.GetCurFile());
        EXPECT_TRUE(FileExists(Path(c.written))) << c.written;
        shortcut.Close();
        EXPECT_STREQ("", (LPCTSTR)shortcut.GetCurFile());

        // Loading completes the name the same way.
        ASSERT_TRUE(shortcut.Open(Path(c.given).c_str())) << c.given;
        EXPECT_STREQ(Path(c.written).c_str(), (LPCTSTR)shortcut.GetCurFile());
    }
    EXPECT_FALSE(FileExists(Path("App.txt.lnk")));
}

// Writes every property through one object, then reads them back through another, so that the
// values must have passed through the file. The arguments come to 10 + 900 + 8 = 918 characters
// and end in "--last", which any cut would lose.
TEST_F(ShortcutTest, PropertiesSurviveSavingAndLoading)
{
    // Longer than the 260 and 256 characters that would cut them.
    std::string arguments = "--config \"" + std::string(900, 'a') + "\" --last";
    std::string description(1000, 'd');
    // The replacement is as long as the 12 characters it covers, so the length stays 1000 while
    // the start differs from the rest.
    description.replace(0, 12, "Description ");
    // No such file is created: the icon path is stored and returned as text.
    std::string iconFile = Path("icons.dll");
    {
        COXShortcut shortcut;
        ASSERT_TRUE(shortcut.Open(Path("Props").c_str(), m_target.c_str()));
        ASSERT_TRUE(FileExists(Path("Props.lnk")));
        CString sPath;
        ASSERT_TRUE(shortcut.GetPath(sPath, TRUE));
        EXPECT_STREQ(m_target.c_str(), (LPCTSTR)sPath);

        EXPECT_TRUE(shortcut.SetArguments(arguments.c_str()));
        EXPECT_TRUE(shortcut.SetDescription(description.c_str()));
        EXPECT_TRUE(shortcut.SetWorkingDirectory(m_dir.c_str()));
        // The key is in the low byte and the modifiers are in the high byte: 'Q' is 0x51, control
        // and alt are 2 and 4, together 0x0651.
        EXPECT_TRUE(shortcut.SetHotkey(MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_ALT)));
        EXPECT_TRUE(shortcut.SetShowCmd(SW_SHOWMINNOACTIVE));
        // The index goes in before the path, so the 3 read after loading shows that SetIconPath
        // did not reset it.
        EXPECT_TRUE(shortcut.SetIconIndex(3));
        EXPECT_TRUE(shortcut.SetIconPath(iconFile.c_str()));  // keeps the index
        int nShowCmd = 0;
        ASSERT_TRUE(shortcut.GetShowCmd(nShowCmd));
        EXPECT_EQ(SW_SHOWMINNOACTIVE, nShowCmd);
        EXPECT_TRUE(shortcut.IsDirty());
        ASSERT_TRUE(shortcut.Save());
        EXPECT_FALSE(shortcut.IsDirty());
    }
    // Wine forgets the show command when it loads a shortcut (GetShowCmd then reports 1), so the
    // stored value is read from the file itself.
    EXPECT_EQ(DWORD(SW_SHOWMINNOACTIVE), HeaderShowCommand(ReadFile(Path("Props.lnk"))));

    COXShortcut shortcut;
    ASSERT_TRUE(shortcut.Open(Path("Props").c_str()));
    EXPECT_FALSE(shortcut.IsDirty());
    CString sText;
    ASSERT_TRUE(shortcut.GetArguments(sText));
    EXPECT_EQ(arguments, std::string((LPCTSTR)sText));
    ASSERT_TRUE(shortcut.GetDescription(sText));
    EXPECT_EQ(description, std::string((LPCTSTR)sText));
    ASSERT_TRUE(shortcut.GetWorkingDirectory(sText));
    EXPECT_EQ(m_dir, std::string((LPCTSTR)sText));
    ASSERT_TRUE(shortcut.GetIconPath(sText));
    EXPECT_EQ(iconFile, std::string((LPCTSTR)sText));
    // Starts at a value other than the expected 3, so an output left untouched would be noticed.
    int nIconIndex = -1;
    ASSERT_TRUE(shortcut.GetIconIndex(nIconIndex));
    EXPECT_EQ(3, nIconIndex);
    WORD wHotkey = 0;
    ASSERT_TRUE(shortcut.GetHotkey(wHotkey));
    EXPECT_EQ(MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_ALT), wHotkey);

    // The short form is asked for without the UNC priority; Wine answers with the long form.
    // Either names the target.
    ASSERT_TRUE(shortcut.GetPath(sText, FALSE));
    char szLong[MAX_PATH] = "";
    // Expanding a path needs the file to exist, which the target from SetUp does. A path that is
    // long already comes back unchanged, so both answers end in the same comparison.
    ASSERT_NE(0u, ::GetLongPathNameA(sText, szLong, sizeof(szLong)));
    EXPECT_STREQ(m_target.c_str(), szLong);

    // SLR_NO_UI keeps a failed search from opening a dialog, which would hold up the test run.
    ASSERT_TRUE(shortcut.Resolve(nullptr, SLR_NO_UI));
    ASSERT_TRUE(shortcut.GetPath(sText, TRUE));
    EXPECT_STREQ(m_target.c_str(), (LPCTSTR)sText);
}

TEST_F(ShortcutTest, ItemIdListsCarryTheTarget)
{
    COXShortcut source;
    ASSERT_TRUE(source.Open(Path("Source").c_str(), m_target.c_str()));
    ITEMIDLIST* pidl = nullptr;
    ASSERT_TRUE(source.GetIDList(pidl));
    ASSERT_NE(nullptr, pidl);

    // The second shortcut starts with another target, so finding m_target in it later can only be
    // the work of SetIDList.
    std::string elsewhere = Path("elsewhere.exe");
    ASSERT_TRUE(WriteFile(elsewhere));
    COXShortcut copy;
    ASSERT_TRUE(copy.Open(Path("Copy").c_str(), elsewhere.c_str()));
    // The caller owns the list from GetIDList and frees it with CoTaskMemFree right after this
    // call. The path is read after that, so the copy must not depend on the caller's memory.
    EXPECT_TRUE(copy.SetIDList(pidl));
    ::CoTaskMemFree(pidl);
    CString sPath;
    ASSERT_TRUE(copy.GetPath(sPath, TRUE));
    EXPECT_STREQ(m_target.c_str(), (LPCTSTR)sPath);
    EXPECT_TRUE(copy.SetRelativePath(Path("Copy.lnk").c_str()));
}

TEST_F(ShortcutTest, SaveWritesBackOrToANewFile)
{
    std::string orig = Path("Orig.lnk");
    std::string copy = Path("Copy.lnk");
    // Reads a file through a fresh object, so the answer is what was saved and not what the
    // shortcut under test holds. A failure gives a text that matches no expected description.
    auto descriptionOf = [](const std::string& file) {
        COXShortcut reader;
        CString sDesc;
        if (!reader.Open(file.c_str()) || !reader.GetDescription(sDesc))
            return std::string("<unreadable>");
        return std::string((LPCTSTR)sDesc);
    };

    COXShortcut shortcut;
    ASSERT_TRUE(shortcut.Open(Path("Orig").c_str(), m_target.c_str()));
    ASSERT_TRUE(shortcut.SetDescription("changed"));
    // An empty name means the same as none: the shortcut goes back to its current file.
    ASSERT_TRUE(shortcut.Save(""));
    EXPECT_EQ("changed", descriptionOf(orig));
    EXPECT_STREQ(orig.c_str(), (LPCTSTR)shortcut.GetCurFile());

    // With FALSE a copy is written, but the shortcut stays attached to Orig.lnk; with TRUE, below,
    // it moves to the new file, and the next plain Save changes Copy.lnk alone.
    ASSERT_TRUE(shortcut.Save(Path("Other").c_str(), FALSE));
    EXPECT_EQ("changed", descriptionOf(Path("Other.lnk")));
    EXPECT_STREQ(orig.c_str(), (LPCTSTR)shortcut.GetCurFile());

    ASSERT_TRUE(shortcut.Save(Path("Copy").c_str(), TRUE));
    EXPECT_TRUE(FileExists(copy));
    EXPECT_STREQ(copy.c_str(), (LPCTSTR)shortcut.GetCurFile());
    ASSERT_TRUE(shortcut.SetDescription("copy only"));
    ASSERT_TRUE(shortcut.Save());
    EXPECT_EQ("copy only", descriptionOf(copy));
    EXPECT_EQ("changed", descriptionOf(orig));

    // Closing saves only when asked to.
    ASSERT_TRUE(shortcut.SetDescription("dropped"));
    shortcut.Close(FALSE);
    EXPECT_EQ("copy only", descriptionOf(copy));
    ASSERT_TRUE(shortcut.Open(copy.c_str()));
    ASSERT_TRUE(shortcut.SetDescription("kept"));
    shortcut.Close(TRUE);
    EXPECT_EQ("kept", descriptionOf(copy));
}

TEST_F(ShortcutTest, ClosedShortcutsAnswerUnexpected)
{
    COXShortcut shortcut;
    CString sText;
    WORD wHotkey = 0;
    int nValue = 0;
    ITEMIDLIST* pidl = nullptr;
    // Each call is paired with its name for the failure message. The lambdas capture by reference,
    // so they all work on the one shortcut that was never opened.
    std::vector<std::pair<const char*, std::function<BOOL()>>> calls = {
        {"GetPath", [&] { return shortcut.GetPath(sText, TRUE); }},
        {"SetPath", [&] { return shortcut.SetPath("C:\\x.exe"); }},
        {"SetRelativePath", [&] { return shortcut.SetRelativePath("C:\\x.lnk"); }},
        {"GetIDList", [&] { return shortcut.GetIDList(pidl); }},
        {"SetIDList", [&] { return shortcut.SetIDList(nullptr); }},
        {"GetArguments", [&] { return shortcut.GetArguments(sText); }},
        {"SetArguments", [&] { return shortcut.SetArguments("a"); }},
        {"GetWorkingDirectory", [&] { return shortcut.GetWorkingDirectory(sText); }},
        {"SetWorkingDirectory", [&] { return shortcut.SetWorkingDirectory("C:\\"); }},
        {"GetDescription", [&] { return shortcut.GetDescription(sText); }},
        {"SetDescription", [&] { return shortcut.SetDescription("d"); }},
        {"GetHotkey", [&] { return shortcut.GetHotkey(wHotkey); }},
        {"SetHotkey", [&] { return shortcut.SetHotkey(0); }},
        {"GetShowCmd", [&] { return shortcut.GetShowCmd(nValue); }},
        {"SetShowCmd", [&] { return shortcut.SetShowCmd(SW_SHOW); }},
        {"GetIconPath", [&] { return shortcut.GetIconPath(sText); }},
        {"GetIconIndex", [&] { return shortcut.GetIconIndex(nValue); }},
        {"SetIconPath", [&] { return shortcut.SetIconPath("C:\\i.ico"); }},
        {"SetIconIndex", [&] { return shortcut.SetIconIndex(1); }},
        {"Resolve", [&] { return shortcut.Resolve(nullptr, SLR_NO_UI); }},
        {"Save", [&] { return shortcut.Save(Path("never").c_str()); }},
    };
    for (auto& call : calls) {
        EXPECT_FALSE(call.second()) << call.first;
        EXPECT_EQ(E_UNEXPECTED, shortcut.GetLastError()) << call.first;
    }
    EXPECT_FALSE(FileExists(Path("never.lnk")));
    // IsDirty stands outside the table because it answers TRUE on a closed shortcut, while still
    // setting the error.
    EXPECT_TRUE(shortcut.IsDirty());
    EXPECT_EQ(E_UNEXPECTED, shortcut.GetLastError());

    // A missing path on an open shortcut fails the same way.
    ASSERT_TRUE(shortcut.Open(Path("Open").c_str(), m_target.c_str()));
    EXPECT_FALSE(shortcut.SetPath(nullptr));
    EXPECT_EQ(E_UNEXPECTED, shortcut.GetLastError());
}

TEST_F(ShortcutTest, FailuresThrowOnlyWhenAskedTo)
{
    COXShortcut shortcut;
    EXPECT_FALSE(shortcut.Open(Path("missing").c_str()));
    // Kept to compare with the exception below: the same failure must carry the same code whether
    // it is returned or thrown.
    HRESULT hMissing = shortcut.GetLastError();
    EXPECT_TRUE(FAILED(hMissing));
    CString sText;
    EXPECT_FALSE(shortcut.GetDescription(sText));  // a failed Open leaves it closed
    EXPECT_EQ(E_UNEXPECTED, shortcut.GetLastError());

    // S_OK differs from any failure code, so the comparison after the block also fails if nothing
    // was thrown.
    SCODE scThrown = S_OK;
    try {
        shortcut.Open(Path("missing").c_str(), nullptr, TRUE);
    } catch (COleException* e) {
        scThrown = e->m_sc;
        // MFC exceptions caught by pointer are released with Delete, not with the delete operator.
        e->Delete();
    }
    EXPECT_EQ(hMissing, scThrown);

    // After an Open that asked for them, every failing call throws.
    ASSERT_TRUE(shortcut.Open(Path("Thrower").c_str(), m_target.c_str(), TRUE));
    scThrown = S_OK;
    try {
        shortcut.SetPath(nullptr);
    } catch (COleException* e) {
        scThrown = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(E_UNEXPECTED, scThrown);
    EXPECT_TRUE(shortcut.SetDescription("fine"));

    // Opening again without asking turns throwing off.
    ASSERT_TRUE(shortcut.Open(Path("Thrower").c_str()));
    // If throwing were still on, the exception would leave the test body and fail the test.
    EXPECT_FALSE(shortcut.SetPath(nullptr));
}

}  // namespace
