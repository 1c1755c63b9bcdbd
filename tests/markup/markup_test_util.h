// Helpers shared by the markup tests.
#ifndef MARKUP_TEST_UTIL_H
#define MARKUP_TEST_UTIL_H

#include "OXParser.h"

#include <stdint.h>
#include <string>
#include <vector>

struct ReportedError {
    int nError;
    std::string sMessage;
    int nLine;
    int nColumn;
};

// Collects every error a parser reports.
class ErrorLog {
public:
    explicit ErrorLog(COXParser& parser)
    {
        parser.SetErrorRptFunction(&ErrorLog::Callback,
                                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
    }
    std::vector<ReportedError> errors;

private:
    static int Callback(int nError, const char* pszMessage, int nLine, int nColumn,
                        unsigned long dwData)
    {
        ErrorLog* pLog = reinterpret_cast<ErrorLog*>(static_cast<uintptr_t>(dwData));
        pLog->errors.push_back(ReportedError{nError, pszMessage, nLine, nColumn});
        return 0;
    }
};

// Parses a copy of the text (Parse takes a writable buffer).
inline BOOL ParseText(COXParser& parser, const std::string& sText)
{
    std::vector<char> buffer(sText.begin(), sText.end());
    buffer.push_back(0);
    return parser.Parse(buffer.data());
}

// A file name in the temporary folder, removed when the object goes.
class TempFile {
public:
    explicit TempFile(const char* pszTag);
    ~TempFile();
    const char* Name() const { return m_sName.c_str(); }
    bool Exists() const;
    std::string Read() const;
    void Write(const std::string& sData) const;

private:
    std::string m_sName;
};

// Runs fn on a new thread whose stack is nStackBytes; false when no thread could start.
bool RunOnStack(size_t nStackBytes, void (*fn)(void*), void* pArg);

// A compact textual form of a tree, for comparing whole trees in one expression:
// elements as name[attrs]{children}, other nodes as type:"text".
std::string DumpTree(const COXParserElement* pElement);

#endif
