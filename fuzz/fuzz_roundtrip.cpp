// Parses, writes, reads the written file back and compares the two trees.
#include "OXParser.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
class Reader : public COXParser {
public:
    // Texts compare only while the five built-in references keep their meaning.
    bool BuiltInsIntact()
    {
        static const char* const pairs[][2] = {
            {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"apos", "'"}, {"quot", "\""}};
        for (const auto& pair : pairs) {
            const char* psz = GetLiteralString(pair[0]);
            if (!psz || strcmp(psz, pair[1]) != 0)
                return false;
        }
        return true;
    }
};

// Canonical form: white space folded in texts, adjacent texts joined (a dropped
// end tag can leave two side by side; written out they read back as one),
// texts that fold to nothing dropped (the writer leaves them out), and all
// texts dropped when asked.
void Canon(const COXParserElement* pElement, bool bTexts, std::string& s)
{
    s += "<";
    s += pElement->GetName();
    for (int i = 0; i < pElement->NumAttributes(); ++i) {
        COXAttribute* pAttribute = pElement->Attribute(i);
        s += " ";
        s += pAttribute->GetName();
        s += pAttribute->GetAttributeType() == COXAttribute::ATTR_INTEGER ? "=#" : "=";
        s += pAttribute->GetStringValue();
    }
    s += ">";
    COXQuickString pending;
    for (int i = 0; i <= pElement->NumObjects(); ++i) {
        const COXParserObject* pObject = pElement->Object(i);
        if (pObject && pObject->GetType() == COXParserObject::TYPE_TEXT) {
            pending += " ";
            pending += pObject->GetText();
            continue;
        }
        pending.Strip();
        if (bTexts && !pending.IsEmpty())
            s += std::string("(5:") + pending.GetString() + ")";
        pending.Empty();
        if (!pObject)
            break;
        if (pObject->GetType() == COXParserObject::TYPE_ELEMENT)
            Canon(static_cast<const COXParserElement*>(pObject), bTexts, s);
        else
            s += "(" + std::to_string(pObject->GetType()) + ":" + pObject->GetText() + ")";
    }
    s += "</>";
}

std::string TempName()
{
    char sz[64];
    snprintf(sz, sizeof(sz), "/tmp/fuzz_markup_%d.xml", static_cast<int>(getpid()));
    return sz;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<char> buffer(pData, pData + nSize);
    buffer.push_back(0);
    Reader first;
    if (!first.Parse(buffer.data()) || first.Root()->NumObjects() == 0)
        return 0;
    const std::string sFile = TempName();
    if (!first.WriteFile(sFile.c_str())) {
        fprintf(stderr, "WriteFile failed\n");
        abort();
    }
    Reader second;
    if (!second.ParseFile(sFile.c_str())) {
        fprintf(stderr, "the written file does not read back\n");
        abort();
    }
    unlink(sFile.c_str());
    bool bTexts = first.BuiltInsIntact() && second.BuiltInsIntact();
    std::string a, b;
    Canon(first.Root(), bTexts, a);
    Canon(second.Root(), bTexts, b);
    if (a != b) {
        fprintf(stderr, "trees differ:\n%s\n%s\n", a.c_str(), b.c_str());
        abort();
    }
    return 0;
}
