/*
 * Checks the icon lookup by file extension against icons taken directly from the same module with
 * ExtractIconEx. The suite registers a few extensions of its own in the registry, ExpectIcons runs
 * the small and the large lookup for one of them, and Look turns both icons into pixels so that
 * they can be compared. The last test feeds location strings to the parsing helpers without
 * touching the registry.
 */
#include <IconExtractor.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/registry.h"
#include "testsupport/surface.h"

using quarn::test::Surface;

namespace {

// What the icon looks like drawn at `size` over a fixed background.
std::vector<COLORREF> Look(HICON icon, int size)
{
    // Two handles to the same picture differ, so icons are compared as drawn. The fixed background
    // makes transparent pixels come out equal.
    Surface s(size, size, RGB(0, 128, 128));
    DrawIconEx(s.dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(s.color(x, y));
    return pixels;
}

std::string SelfPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string ShellLibrary()
{
    char dir[MAX_PATH] = {};
    GetSystemDirectoryA(dir, MAX_PATH);
    return std::string(dir) + "\\shell32.dll";
}

// Gives one icon, which the caller must destroy, or null. A negative index names a resource
// identifier, a positive one a position in the module.
HICON Extract(const std::string& module, int index, bool large)
{
    HICON icon = nullptr;
    UINT n =
        ExtractIconExA(module.c_str(), index, large ? &icon : nullptr, large ? nullptr : &icon, 1);
    return n == 1 ? icon : nullptr;
}

struct FileType {
    const char* extension;
    const char* type;
    const char* location;
};

// Registered under HKEY_CLASSES_ROOT for the suite and removed afterwards.
const std::string kQuoted = "\"" + SelfPath() + "\",-3";
// The first entry points into kQuoted, which must be defined above so that it is constructed
// first. A null location registers the type without a DefaultIcon key.
const FileType kTypes[] = {
    {"qfxquoted", "QuarnFrameTest.Quoted", kQuoted.c_str()},
    {"qfxshort", "QuarnFrameTest.Short", "%1"},
    {"qfxnocomma", "QuarnFrameTest.NoComma", "C:\\windows\\system32\\shell32.dll"},
    {"qfxmissing", "QuarnFrameTest.Missing", "Z:\\no\\such\\module.dll,0"},
    {"qfxnoicon", "QuarnFrameTest.NoIcon", nullptr},
};

void SetDefault(const std::string& key, const char* value)
{
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0,
                                             KEY_WRITE, nullptr, &h, nullptr));
    // A null value name writes the key's default value; the length includes the terminating zero.
    RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   DWORD(strlen(value) + 1));
    RegCloseKey(h);
}

class IconExtractor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The lookup takes two steps: the extension key names the type, and the DefaultIcon key of
        // that type holds the location.
        for (const FileType& t : kTypes) {
            SetDefault(std::string(".") + t.extension, t.type);
            if (t.location)
                SetDefault(std::string(t.type) + "\\DefaultIcon", t.location);
        }
    }
    static void TearDownTestSuite()
    {
        for (const FileType& t : kTypes) {
            quarn::test::DeleteKeyTree(HKEY_CLASSES_ROOT, std::string(".") + t.extension);
            quarn::test::DeleteKeyTree(HKEY_CLASSES_ROOT, t.type);
        }
    }

    // Runs both lookups; each must agree with `expected` (null: FALSE with a null handle).
    void ExpectIcons(const char* extension, BOOL useDefault, const std::string& module, int index)
    {
        for (bool large : {false, true}) {
            SCOPED_TRACE(std::string(extension) + (large ? " large" : " small"));
            // A marker, so that a handle the lookup did not set is not taken for null.
            HICON icon = reinterpret_cast<HICON>(1);
            BOOL ok = large ? extractor.GetLargeIcon(extension, icon, useDefault)
                            : extractor.GetSmallIcon(extension, icon, useDefault);
            // An empty module name means that the lookup is expected to fail, so there is no icon
            // to compare.
            if (module.empty()) {
                EXPECT_FALSE(ok);
                continue;
            }
            ASSERT_TRUE(ok);
            ASSERT_NE(nullptr, icon);
            HICON expected = Extract(module, index, large);
            ASSERT_NE(nullptr, expected);
            int size = large ? 32 : 16;
            EXPECT_EQ(Look(expected, size), Look(icon, size));
            // Both icons belong to the test, the extracted one and the one the lookup returned.
            DestroyIcon(expected);
            DestroyIcon(icon);
        }
    }

    CIconExtractor extractor;
};

}  // namespace

TEST_F(IconExtractor, QuotedModuleAndResourceIdentifier)
{
    ExpectIcons("qfxquoted", FALSE, SelfPath(), -3);
    HICON three = Extract(SelfPath(), -3, false), seven = Extract(SelfPath(), -7, false);
    EXPECT_NE(Look(three, 16), Look(seven, 16));  // the comparison can tell the icons apart
    DestroyIcon(three);
    DestroyIcon(seven);
}

TEST_F(IconExtractor, ShortLocationGivesTheShellDocumentIcon)
{
    ExpectIcons("qfxshort", FALSE, ShellLibrary(), 2);
}

TEST_F(IconExtractor, UnknownTypesFallBackOnlyWhenAsked)
{
    // Three ways to have no location: an unregistered extension, a registered one passed with its
    // dot, and a type without DefaultIcon. With the default allowed, each gives icon 0 of shell32.
    const char* unknown[] = {"qfxunknown", ".qfxquoted", "qfxnoicon"};
    for (const char* extension : unknown) {
        ExpectIcons(extension, TRUE, ShellLibrary(), 0);
        ExpectIcons(extension, FALSE, "", 0);
    }
}

TEST_F(IconExtractor, FailuresReportFalse)
{
    // An empty extension and a location without a comma fail even when the default is allowed.
    ExpectIcons("", TRUE, "", 0);
    ExpectIcons("", FALSE, "", 0);
    ExpectIcons("qfxnocomma", TRUE, "", 0);
    for (bool large : {false, true}) {
        HICON icon = reinterpret_cast<HICON>(1);
        // The location is well formed but its module does not exist; the default does not step in,
        // and the handle is set to null.
        EXPECT_FALSE(large ? extractor.GetLargeIcon("qfxmissing", icon, TRUE)
                           : extractor.GetSmallIcon("qfxmissing", icon, TRUE));
        EXPECT_EQ(nullptr, icon);
    }
}

namespace {

// The using-declarations make the two parsing methods public, so the test can call them directly.
class LocationParts : public CIconExtractor {
public:
    using CIconExtractor::GetIconNumber;
    using CIconExtractor::GetModuleName;
};

}  // namespace

TEST(IconLocation, SplitsAtTheFirstComma)
{
    struct Case {
        const char* location;
        BOOL ok;
        const char* module;
        int number;
    };
    // The module name ends at the first comma and loses all its quotes, wherever they stand. What
    // follows is read as a number, and text such as "b,7" or nothing at all gives 0. Without a
    // comma there is no module name.
    const Case cases[] = {
        {"\"C:\\a b\\x.dll\",-3", TRUE, "C:\\a b\\x.dll", -3},
        {"x.dll,12", TRUE, "x.dll", 12},
        {"x.dll,", TRUE, "x.dll", 0},
        {"a,b,7", TRUE, "a", 0},
        {"\"q\"uo\"te,5", TRUE, "quote", 5},
        {"x.dll", FALSE, "", 0},
    };
    LocationParts parts;
    for (const Case& c : cases) {
        CString location = c.location, module;
        EXPECT_EQ(c.ok, parts.GetModuleName(location, module)) << c.location;
        EXPECT_STREQ(c.module, module) << c.location;
        // The number is compared as unsigned, so -3 has to match its wrapped value.
        EXPECT_EQ(UINT(c.number), parts.GetIconNumber(location)) << c.location;
    }
}
