// Reads the same bytes with the parser's own class, which reads in bulk, and with a derived
// class whose steps are all asked; the trees, the results and every error with its position
// must be the same.
#include "OXParser.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {
// The override gives the same answer as the base class, so any difference between the two runs
// comes from how the text is read, not from a changed rule.
class StepParser : public COXParser {
protected:
    BOOL IgnoreEndTag(const char* pszName) override { return COXParser::IgnoreEndTag(pszName); }
};

// Flattens a tree into one string, parents before children. The control characters end the fields
// and the braces enclose the children, so differently nested trees do not normally look alike.
void Dump(const COXParserObject* pObject, std::string& s)
{
    s += std::to_string(pObject->GetType()) + "\x01" + pObject->GetText() + "\x02";
    const COXParserElement* pElement = dynamic_cast<const COXParserElement*>(pObject);
    if (!pElement)
        return;
    for (int i = 0; i < pElement->NumAttributes(); ++i) {
        COXAttribute* pAttribute = pElement->Attribute(i);
        s += std::string("@") + pAttribute->GetName() + "\x01" +
             std::to_string(pAttribute->GetAttributeType()) + "\x01" +
             pAttribute->GetStringValue() + "\x02";
    }
    s += "{";
    for (int i = 0; i < pElement->NumObjects(); ++i)
        Dump(pElement->Object(i), s);
    s += "}";
}

// Error handler: dwData carries the address of the log string, so unsigned long must be wide
// enough for a pointer.
int Record(int nError, const char* pszMessage, int nLine, int nColumn, unsigned long dwData)
{
    std::string* pLog = reinterpret_cast<std::string*>(static_cast<uintptr_t>(dwData));
    *pLog += std::to_string(nError) + " " + std::to_string(nLine) + ":" + std::to_string(nColumn) +
             " " + pszMessage + "\n";
    return 0;
}

// The errors land in the string while Parse runs, followed by the result and the tree. The parser
// keeps the address of s, so it must not parse again after this returns.
std::string Read(COXParser& parser, const std::vector<char>& text)
{
    // Parse takes a writable buffer, so each parser gets its own copy and both start from the same
    // bytes.
    std::vector<char> buffer(text);
    std::string s;
    parser.SetErrorRptFunction(&Record,
                               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&s)));
    parser.SetMaxDepth(64);
    BOOL bResult = parser.Parse(buffer.data());
    s += bResult ? "TRUE\n" : "FALSE\n";
    Dump(parser.Root(), s);
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<char> text(pData, pData + nSize);
    text.push_back(0);
    COXParser quick;
    StepParser steps;
    const std::string sQuick = Read(quick, text);
    const std::string sSteps = Read(steps, text);
    if (sQuick != sSteps) {
        fprintf(stderr, "bulk reading:\n%s\nsteps:\n%s\n", sQuick.c_str(), sSteps.c_str());
        // Aborting is what makes the fuzzer record this input as a failure.
        abort();
    }
    return 0;
}
