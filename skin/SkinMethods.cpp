/*
 * Holds the table that describes each method of the control and finds its rows by dispatch id or
 * by name. The name search serves the step from a name to an id, the id search the step from an id
 * to the argument and result types. Both scan from the top and return the first match, so ids and
 * names have to stay unique.
 */
#include "SkinMethods.h"
#include "SkinGuids.h"

#include <olectl.h>

#include <wchar.h>

// The letters in args are in call order, one for each argument: "lllsrl" of DrawWindowFrame means
// three longs, a short, a rectangle and a long. An empty string means no arguments. A new method
// needs its row here, or neither lookup finds it. The six rows from GetCallLog on have test set.
static const SkinMethod kMethods[] = {
    {1, "AddExcludeHwnd", VT_EMPTY, "l", false},
    {2, "AddIncludeList", VT_EMPTY, "l", false},
    {3, "DebugMode", VT_EMPTY, "b", false},
    {4, "DetachWindow", VT_EMPTY, "l", false},
    {5, "DoMessageBox", VT_EMPTY, "b", false},
    {6, "DoWindow", VT_EMPTY, "l", false},
    {7, "InitWB", VT_BOOL, "", false},
    {8, "LoadUIS", VT_I2, "t", false},
    {9, "RefreshWindow", VT_EMPTY, "l", false},
    {10, "ReloadUIS", VT_EMPTY, "", false},
    {11, "RemoveExcludeHwnd", VT_EMPTY, "l", false},
    {12, "RemoveIncludeList", VT_EMPTY, "l", false},
    {13, "SetIncludeorExcludeMode", VT_EMPTY, "s", false},
    {14, "SetRootPath", VT_EMPTY, "s", false},
    {15, "SetRootPathStr", VT_EMPTY, "t", false},
    {16, "UndoWB", VT_EMPTY, "", false},
    {17, "GetRealWindowRect", VT_EMPTY, "lp", false},
    {18, "SetWbHelp2Loc", VT_EMPTY, "t", false},
    {19, "SetMenuSkinProp", VT_EMPTY, "b", false},
    {20, "LoadSecondarySkin", VT_I2, "ts", false},
    {21, "DestroySecondarySkin", VT_I2, "s", false},
    {22, "AddPerWindowSkin", VT_I2, "sl", false},
    {23, "RemovePerWindowSkin", VT_I4, "s", false},
    {24, "ExcludeExplorerBack", VT_EMPTY, "l", false},
    {25, "SetDllHandle", VT_EMPTY, "l", false},
    {26, "SetStretchMode", VT_EMPTY, "b", false},
    {27, "EnableBansheeFix", VT_EMPTY, "b", false},
    {28, "AddAdditionalThread", VT_I4, "l", false},
    {29, "SupportMultiThread", VT_I4, "", false},
    {30, "EnableStatusSkin", VT_EMPTY, "", false},
    {31, "ShowPreview", VT_EMPTY, "t", false},
    {32, "QueryRollState", VT_BOOL, "l", false},
    {33, "SetWindowRollState", VT_EMPTY, "ls", false},
    {34, "QueryAOTState", VT_BOOL, "l", false},
    {35, "SetAOTState", VT_EMPTY, "ls", false},
    {36, "LoadSecondarySkin2", VT_I2, "ts", false},
    {37, "DisableWB2Features", VT_EMPTY, "s", false},
    {38, "DrawSkinnedItem", VT_BOOL, "rssll", false},
    {39, "DrawWindowFrame", VT_EMPTY, "lllsrl", false},
    {40, "GetSysColor", VT_I4, "s", false},
    {41, "StartSkinning", VT_I4, "", false},
    {42, "ReloadUISEx", VT_I4, "", false},
    {43, "AddExcludeHwndEx", VT_I4, "l", false},
    {44, "AddIncludeListEx", VT_I4, "l", false},
    {45, "ExcludeExplorerBackEx", VT_I4, "l", false},
    {46, "GetRealWindowRectEx", VT_I4, "lp", false},
    {47, "StopSkinning", VT_I4, "", false},
    {48, "DrawSkinnedItemEx", VT_I4, "lrssll", false},
    {DISPID_ABOUTBOX, "AboutBox", VT_EMPTY, "", false},
    {SKINTEST_GETCALLLOG, "GetCallLog", VT_BSTR, "", true},
    {SKINTEST_CLEARCALLLOG, "ClearCallLog", VT_EMPTY, "", true},
    {SKINTEST_FAILCALL, "FailCall", VT_EMPTY, "llt", true},
    {SKINTEST_ISEXCLUDED, "IsExcluded", VT_BOOL, "l", true},
    {SKINTEST_ISSKINNED, "IsSkinned", VT_BOOL, "l", true},
    {SKINTEST_ECHO, "Echo", VT_VARIANT, "*", true},
};

// The result points into the static table, so callers may keep it while the module is loaded and
// must not free it. An unknown id gives null.
const SkinMethod* FindSkinMethod(DISPID id)
{
    for (const SkinMethod& m : kMethods)
        if (m.id == id)
            return &m;
    return nullptr;
}

// Ignores case, as Automation clients expect, so "loaduis" finds LoadUIS.
const SkinMethod* FindSkinMethod(LPCOLESTR name)
{
    if (name == nullptr)
        return nullptr;
    for (const SkinMethod& m : kMethods) {
        const char* a = m.name;
        LPCOLESTR b = name;
        // The cast keeps a char from being sign-extended before it is widened for the comparison
        // with the UTF-16 name.
        while (*a != 0 && *b != 0 && towlower(static_cast<unsigned char>(*a)) == towlower(*b)) {
            ++a;
            ++b;
        }
        // Both strings must have ended, or a prefix would match: for "GetRealWindowRectEx" the row
        // GetRealWindowRect stops with "Ex" left over, and the search goes on to the row with id
        // 46. An empty name matches nothing, since no row has an empty name.
        if (*a == 0 && *b == 0)
            return &m;
    }
    return nullptr;
}
