/*
 * Stores BrowserSettings as a small XML file and reads it back through the parser's tree.
 * ReadSettings tells a missing file from a damaged one, and FromTree accepts a tree only as a
 * whole, so the caller's settings change on full success or not at all. WriteSettings builds the
 * same tree, so element and attribute names must agree in both. The length and range limits are
 * applied on reading only.
 */
#include "Settings.h"

#include <OXParser.h>

#include <cstdlib>
#include <cstring>

namespace {

const char kRoot[] = "browser";
// Compared as text; a file with any other version reads as damaged.
const char kVersion[] = "1";
// Longer values are not ours: a folder path fits in MAX_PATH, notes in an edit control.
const int kMaxNotes = 30000;

// Counts what the reader reports: a file with any error is not used.
int CountError(int, const char*, int, int, unsigned long dwData)
{
    ++*reinterpret_cast<int*>(dwData);
    return 0;
}

// The whole value must be a number within the two limits, both included: "12px" fails because
// strtol stops at the p. nValue stays as it was on failure.
bool ReadInt(COXParserElement* pElement, const char* pszName, long nMin, long nMax, long& nValue)
{
    COXAttribute* pAttribute = pElement->FindAttribute(pszName, true);
    if (pAttribute == nullptr)
        return false;
    const char* pszValue = pAttribute->GetStringValue();
    if (pszValue == nullptr || *pszValue == '\0')
        return false;
    char* pEnd = nullptr;
    long n = std::strtol(pszValue, &pEnd, 10);
    if (*pEnd != '\0' || n < nMin || n > nMax)
        return false;
    nValue = n;
    return true;
}

// An empty value is accepted, a missing or too long one is not. nMax does not count the
// terminating zero.
bool ReadString(COXParserElement* pElement, const char* pszName, int nMax, CString& str)
{
    COXAttribute* pAttribute = pElement->FindAttribute(pszName, true);
    const char* pszValue = pAttribute != nullptr ? pAttribute->GetStringValue() : nullptr;
    if (pszValue == nullptr || std::strlen(pszValue) > size_t(nMax))
        return false;
    str = pszValue;
    return true;
}

// One <line text="..."/> per line: the writer lays out element text on lines of its own.
bool ReadLines(COXParserElement* pElement, int nMax, CString& str)
{
    CString strText;
    int nLines = 0;
    for (int i = 0; i < pElement->NumObjects(); ++i) {
        COXParserObject* pObject = pElement->Object(i);
        if (pObject->GetType() != COXParserObject::TYPE_ELEMENT)
            continue;
        COXParserElement* pLine = static_cast<COXParserElement*>(pObject);
        CString strLine;
        if (!pLine->IsName("line", TRUE) || !ReadString(pLine, "text", nMax, strLine))
            return false;
        // The break goes before each line but the first, so "a" and "b" give "a\r\nb" and no break
        // is added at the end. Without any line the text is empty.
        strText += (nLines++ > 0 ? "\r\n" : "") + strLine;
        if (strText.GetLength() > nMax)
            return false;
    }
    str = strText;
    return true;
}

bool FromTree(COXParser& parser, BrowserSettings& settings)
{
    COXParserElement* pRoot = nullptr;
    // Anything beside the root that is not an element is passed over.
    for (int i = 0; i < parser.Root()->NumObjects(); ++i) {
        COXParserObject* pObject = parser.Root()->Object(i);
        if (pObject->GetType() != COXParserObject::TYPE_ELEMENT)
            continue;
        // One root element only.
        if (pRoot != nullptr)
            return false;
        pRoot = static_cast<COXParserElement*>(pObject);
    }
    if (pRoot == nullptr || !pRoot->IsName(kRoot, TRUE))
        return false;
    CString strVersion;
    if (!ReadString(pRoot, "version", 8, strVersion) || strVersion != kVersion)
        return false;

    COXParserElement* pFolder = pRoot->FindElement("folder", TRUE);
    COXParserElement* pList = pRoot->FindElement("list", TRUE);
    COXParserElement* pWindow = pRoot->FindElement("window", TRUE);
    COXParserElement* pNotes = pRoot->FindElement("notes", TRUE);
    if (pFolder == nullptr || pList == nullptr || pWindow == nullptr || pNotes == nullptr)
        return false;

    // Filled step by step and copied to the caller only when every check has passed.
    BrowserSettings read;
    long nHidden = 0, nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    // MAX_PATH counts the terminating zero, hence one less here.
    if (!ReadString(pFolder, "path", MAX_PATH - 1, read.strStartFolder) ||
        !ReadInt(pList, "hidden", 0, 1, nHidden) ||
        !ReadInt(pWindow, "left", -32000, 32000, nLeft) ||
        !ReadInt(pWindow, "top", -32000, 32000, nTop) ||
        !ReadInt(pWindow, "right", -32000, 32000, nRight) ||
        !ReadInt(pWindow, "bottom", -32000, 32000, nBottom) ||
        !ReadLines(pNotes, kMaxNotes, read.strNotes))
        return false;
    // An empty rectangle means "no place stored"; a reversed one is damage.
    if (nRight < nLeft || nBottom < nTop)
        return false;
    read.bShowHidden = nHidden != 0;
    read.rectWindow.SetRect(nLeft, nTop, nRight, nBottom);
    settings = read;
    return true;
}

}  // namespace

// A new field has to be added here too, or the self-test would miss a difference in it.
bool BrowserSettings::operator==(const BrowserSettings& other) const
{
    return strStartFolder == other.strStartFolder && bShowHidden == other.bShowHidden &&
           strNotes == other.strNotes && rectWindow == other.rectWindow;
}

SettingsRead ReadSettings(const char* pszPath, BrowserSettings& settings)
{
    // Asked first, so that a first start is not taken for damage.
    if (::GetFileAttributesA(pszPath) == INVALID_FILE_ATTRIBUTES)
        return SettingsRead::Missing;
    COXParser parser;
    int nErrors = 0;
    parser.SetErrorRptFunction(CountError, (unsigned long)&nErrors);
    // Reported errors count even when ParseFile itself succeeds.
    if (!parser.ParseFile(pszPath) || nErrors != 0)
        return SettingsRead::Damaged;
    return FromTree(parser, settings) ? SettingsRead::Read : SettingsRead::Damaged;
}

BOOL WriteSettings(const char* pszPath, const BrowserSettings& settings)
{
    COXParser parser;
    COXParserElement* pRoot = parser.Root()->AddElement(kRoot);
    if (pRoot == nullptr)
        return FALSE;
    pRoot->AddAttribute("version", kVersion);
    pRoot->AddElement("folder")->AddAttribute("path", settings.strStartFolder);
    pRoot->AddElement("list")->AddAttribute("hidden", settings.bShowHidden ? 1 : 0);
    COXParserElement* pWindow = pRoot->AddElement("window");
    pWindow->AddAttribute("left", (int)settings.rectWindow.left);
    pWindow->AddAttribute("top", (int)settings.rectWindow.top);
    pWindow->AddAttribute("right", (int)settings.rectWindow.right);
    pWindow->AddAttribute("bottom", (int)settings.rectWindow.bottom);
    COXParserElement* pNotes = pRoot->AddElement("notes");
    CString strNotes = settings.strNotes;
    // The text is split at line feeds alone; ReadLines puts the carriage returns back.
    strNotes.Remove('\r');
    // With "a\nb" the start goes from 0 to 2 to 4 and two lines are written. The test allows a
    // start equal to the length, so "a\n" keeps its empty last line; empty notes write none.
    for (int nStart = 0; !strNotes.IsEmpty() && nStart <= strNotes.GetLength();) {
        int nEnd = strNotes.Find('\n', nStart);
        if (nEnd < 0)
            nEnd = strNotes.GetLength();
        pNotes->AddElement("line")->AddAttribute("text", strNotes.Mid(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }

    // Written beside the old file, which stays complete until the new one is finished and takes
    // its place. On failure the new file is deleted and the old one remains.
    CString strTemp = CString(pszPath) + ".new";
    if (!parser.WriteFile(strTemp)) {
        ::DeleteFileA(strTemp);
        return FALSE;
    }
    if (!::MoveFileExA(strTemp, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileA(strTemp);
        return FALSE;
    }
    return TRUE;
}
