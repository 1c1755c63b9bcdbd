/*
 * Gives the markup tests scratch files, threads with a chosen stack size and a printable form of a
 * parsed tree. A scratch file is just a name until something writes to it, and its reads and
 * writes are binary, so line ends reach the parser unchanged. A function run on its own stack has
 * finished by the time the call returns, so the caller can read its results at once. The tree dump
 * walks the nodes recursively, in document order.
 */
#include "markup_test_util.h"

#include <stdio.h>
#include <string.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#include <unistd.h>
#endif

static int s_nTempCounter = 0;

TempFile::TempFile(const char* pszTag)
{
    char szName[64];
#if defined(_WIN32)
    char szDir[MAX_PATH];
    DWORD n = GetTempPathA(sizeof(szDir), szDir);
    snprintf(szName, sizeof(szName), "qmk_%s_%lu_%d.xml", pszTag, GetCurrentProcessId(),
             ++s_nTempCounter);
    // GetTempPathA returns the length without the terminator, and the path ends in a backslash, so
    // the name can follow directly.
    m_sName = std::string(szDir, n) + szName;
#else
    snprintf(szName, sizeof(szName), "/tmp/qmk_%s_%d_%d.xml", pszTag, static_cast<int>(getpid()),
             ++s_nTempCounter);
    m_sName = szName;
#endif
    // A file left by an earlier process with the same id would make Exists true before the test
    // wrote anything.
    remove(m_sName.c_str());
}

TempFile::~TempFile()
{
    remove(m_sName.c_str());
}

bool TempFile::Exists() const
{
    FILE* f = fopen(m_sName.c_str(), "rb");
    if (f)
        fclose(f);
    return f != nullptr;
}

std::string TempFile::Read() const
{
    std::string s;
    FILE* f = fopen(m_sName.c_str(), "rb");
    // A missing file and an empty one both read as an empty string; Exists tells them apart.
    if (!f)
        return s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        s.append(buf, n);
    fclose(f);
    return s;
}

void TempFile::Write(const std::string& sData) const
{
    FILE* f = fopen(m_sName.c_str(), "wb");
    if (!f)
        return;
    fwrite(sData.data(), 1, sData.size(), f);
    fclose(f);
}

namespace {
struct ThreadCall {
    void (*fn)(void*);
    void* pArg;
};
}  // namespace

#if defined(_WIN32)
static DWORD WINAPI ThreadMain(LPVOID p)
{
    ThreadCall* pCall = static_cast<ThreadCall*>(p);
    pCall->fn(pCall->pArg);
    return 0;
}

bool RunOnStack(size_t nStackBytes, void (*fn)(void*), void* pArg)
{
    // The thread works on this local through a pointer, which stays valid because the function
    // waits for the thread before it returns.
    ThreadCall call = {fn, pArg};
    // Without the reservation flag the size would set the initially committed part of the stack,
    // not its limit.
    HANDLE h = CreateThread(nullptr, nStackBytes, ThreadMain, &call,
                            STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!h)
        return false;
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    return true;
}
#else
static void* ThreadMain(void* p)
{
    ThreadCall* pCall = static_cast<ThreadCall*>(p);
    pCall->fn(pCall->pArg);
    return nullptr;
}

bool RunOnStack(size_t nStackBytes, void (*fn)(void*), void* pArg)
{
    ThreadCall call = {fn, pArg};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, nStackBytes);
    pthread_t thread;
    bool bOk = pthread_create(&thread, &attr, ThreadMain, &call) == 0;
    pthread_attr_destroy(&attr);
    if (bOk)
        pthread_join(thread, nullptr);
    return bOk;
}
#endif

// Appends one node and its subtree: <a x='1' y=2><b/>t</a> becomes a[x='1',y=#2]{b,5:"t"}. The #
// keeps the integer 2 distinct from the string '2'.
static void DumpNode(const COXParserObject* pObject, std::string& s)
{
    const COXParserElement* pElement = dynamic_cast<const COXParserElement*>(pObject);
    if (!pElement) {
        s += std::to_string(pObject->GetType()) + ":\"" + pObject->GetText() + "\"";
        return;
    }
    s += pElement->GetName();
    if (pElement->NumAttributes()) {
        s += "[";
        for (int i = 0; i < pElement->NumAttributes(); ++i) {
            COXAttribute* pAttribute = pElement->Attribute(i);
            if (i)
                s += ",";
            s += pAttribute->GetName();
            if (pAttribute->GetAttributeType() == COXAttribute::ATTR_INTEGER)
                s += "=#" + std::to_string(pAttribute->GetIntValue());
            else if (pAttribute->GetAttributeType() == COXAttribute::ATTR_STRING)
                s += std::string("='") + pAttribute->GetStringValue() + "'";
        }
        s += "]";
    }
    if (pElement->NumObjects()) {
        s += "{";
        for (int i = 0; i < pElement->NumObjects(); ++i) {
            if (i)
                s += ",";
            DumpNode(pElement->Object(i), s);
        }
        s += "}";
    }
}

// The element passed in is not printed, just its children, so a root without children gives an
// empty string.
std::string DumpTree(const COXParserElement* pElement)
{
    std::string s;
    for (int i = 0; i < pElement->NumObjects(); ++i) {
        if (i)
            s += ",";
        DumpNode(pElement->Object(i), s);
    }
    return s;
}
