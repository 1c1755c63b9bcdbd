// Loads quarnui.dll at run time (this executable does not link it) to watch its global objects
// being built and destroyed, and its classes and dialogs joining and leaving the layer's chain.
#include <afxwin.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> g_trace;

DWORD WINAPI Idle(LPVOID)
{
    return 0;
}

}  // namespace

// The module reports each of its globals here while it is built and before it is destroyed.
extern "C" __declspec(dllexport) void __cdecl QuarnGlobalsTrace(const char* event)
{
    g_trace.push_back(event);
}

TEST(ModuleLoad, GlobalsFollowTheirOrderOnEveryLoad)
{
    const std::vector<std::string> built = {"+m_allLayoutManagers", "+m_MapArray", "+glAlphaHelper",
                                            "+m_listBitmaps", "+theGraphicUtils"};
    const std::vector<std::string> destroyed = {"-theGraphicUtils", "-m_listBitmaps",
                                                "-glAlphaHelper", "-m_MapArray",
                                                "-m_allLayoutManagers"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g_trace.clear();
        HMODULE module = LoadLibraryA("quarnui.dll");
        ASSERT_NE(nullptr, module);
        EXPECT_EQ(built, g_trace);

        void** skin =
            reinterpret_cast<void**>(GetProcAddress(module, "_ZN12CAlphaHelper13m_pSkinObjectE"));
        ASSERT_NE(nullptr, skin);
        EXPECT_EQ(nullptr, *skin);
        *skin = &g_trace;  // a stale value must not survive into the next load

        HANDLE thread = CreateThread(nullptr, 0, Idle, nullptr, 0, nullptr);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        EXPECT_EQ(built, g_trace) << "thread attach and detach leave the globals alone";

        CRuntimeClass* extractor = CRuntimeClass::FromName("CIconExtractor");
        ASSERT_NE(nullptr, extractor);
        EXPECT_TRUE(extractor->IsDerivedFrom(RUNTIME_CLASS(CObject)));
        EXPECT_EQ(module, AfxFindResourceHandle(MAKEINTRESOURCE(141), RT_DIALOG));

        g_trace.clear();
        ASSERT_TRUE(FreeLibrary(module));
        EXPECT_EQ(nullptr, GetModuleHandleA("quarnui.dll"));
        EXPECT_EQ(destroyed, g_trace);
        EXPECT_EQ(nullptr, CRuntimeClass::FromName("CIconExtractor"));
        EXPECT_NE(module, AfxFindResourceHandle(MAKEINTRESOURCE(141), RT_DIALOG));
    }
}
