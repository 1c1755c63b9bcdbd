// The least a reader of this object model can pay for a document: its tree built from tokens
// split beforehand, with no reading at all. The node records have the layout of the parser's
// classes (checked below), are cut from one block of memory touched beforehand, and their
// names, values and texts are copied from one small buffer that stays in the cache, so this
// costs less than any reader would: the stores of the tree alone.
#include "tree_alone.h"

#include "OXParser.h"

#include <algorithm>
#include <chrono>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {
struct String {
    virtual ~String() {}
    char* pBuffer;
    unsigned nBufferSize;
    unsigned nLength;
    unsigned nGrowBy;
    char szInline[11];
    unsigned char nHome;
};
struct List {
    void** pData;
    int nSize;
    unsigned nCapacityFlags;
};
struct Node {
    virtual ~Node() {}
    String sText;
    int nType;
    Node* pParent;
    unsigned nFlags;
};
struct Element : Node {
    List arrObjects;
    List arrAttributes;
};
struct Attribute : Node {
    String sValue;
    int nValue;
};
static_assert(sizeof(String) == sizeof(COXQuickString), "string layout");
static_assert(sizeof(Node) == sizeof(COXParserObject), "node layout");
static_assert(sizeof(Element) == sizeof(COXParserElement), "element layout");
static_assert(sizeof(Attribute) == sizeof(COXAttribute), "attribute layout");

// One node of the document in reading order: an element is followed by its attributes, then by
// its children.
struct Token {
    int nType;
    unsigned nAttributes;  // of an element
    unsigned nName;        // name length, or text length of anything else
    unsigned nValue;       // of an attribute
    unsigned nChildren;    // of an element
};

class CBuilder {
public:
    explicit CBuilder(const std::vector<Token>& tokens, size_t nLongest)
        : m_tokens(tokens), m_text(nLongest + 16, 'x'), m_pending(tokens.size())
    {
        // Room for every node, its texts and its lists, rounded as the arena rounds.
        size_t nRoom = 0;
        for (const Token& t : tokens)
            nRoom += sizeof(Attribute) + 2 * Round(t.nName + 1u) + Round(t.nValue + 1u) +
                     8 * (t.nAttributes + t.nChildren);
        m_memory.assign(nRoom, 0);
    }

    double Best(int nRuns)
    {
        double dBest = 1e30;
        for (int i = 0; i < nRuns; ++i) {
            m_nUsed = 0;
            m_nToken = 0;
            m_nPending = 0;
            const auto start = std::chrono::steady_clock::now();
            BuildElement(nullptr);
            dBest = std::min(
                dBest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return dBest;
    }

private:
    static size_t Round(size_t n) { return (n + 7) & ~size_t(7); }

    void* Cut(size_t n)
    {
        void* p = &m_memory[m_nUsed];
        m_nUsed += Round(n);
        return p;
    }

    // As the reader fills a fresh string: short texts inside it, longer ones in a block.
    void Fill(String& s, size_t n)
    {
        const char* p = m_text.data();
        if (n < sizeof(s.szInline)) {
            memcpy(s.szInline, p, 8);
            memcpy(s.szInline + 8, p + 8, 2);
            s.szInline[10] = p[10];
            s.szInline[n] = 0;
            s.pBuffer = s.szInline;
        } else {
            char* pBuffer = static_cast<char*>(Cut(n + 1));
            memcpy(pBuffer, p, n);
            pBuffer[n] = 0;
            s.pBuffer = pBuffer;
        }
        s.nBufferSize = static_cast<unsigned>(n + 1);
        s.nLength = static_cast<unsigned>(n);
        s.nGrowBy = 10;
    }

    Element* BuildElement(Element* pParent)
    {
        const Token& t = m_tokens[m_nToken++];
        Element* pElement = new (Cut(sizeof(Element))) Element;
        pElement->nType = COXParserObject::TYPE_ELEMENT;
        pElement->pParent = pParent;
        pElement->nFlags = 0;
        pElement->sText.nHome = 3;
        Fill(pElement->sText, t.nName);
        pElement->arrObjects = {nullptr, 0, 0};
        pElement->arrAttributes = {nullptr, 0, 0};
        if (t.nAttributes) {
            void** pData = static_cast<void**>(Cut(8 * t.nAttributes));
            for (unsigned i = 0; i < t.nAttributes; ++i) {
                const Token& a = m_tokens[m_nToken++];
                Attribute* pAttribute = new (Cut(sizeof(Attribute))) Attribute;
                pAttribute->nType = COXParserObject::TYPE_ATTRIBUTE;
                pAttribute->pParent = pElement;
                pAttribute->nFlags = 0;
                pAttribute->nValue = 0;
                pAttribute->sText.nHome = 1;
                pAttribute->sValue.nHome = 1;
                Fill(pAttribute->sText, a.nName);
                Fill(pAttribute->sValue, a.nValue);
                pData[i] = pAttribute;
            }
            pElement->arrAttributes = {pData, static_cast<int>(t.nAttributes), t.nAttributes};
        }
        const size_t nBase = m_nPending;
        for (unsigned i = 0; i < t.nChildren; ++i) {
            const Token& c = m_tokens[m_nToken];
            if (c.nType == COXParserObject::TYPE_ELEMENT) {
                m_pending[m_nPending++] = BuildElement(pElement);
                continue;
            }
            ++m_nToken;
            Node* pNode = new (Cut(sizeof(Node))) Node;
            pNode->nType = c.nType;
            pNode->pParent = pElement;
            pNode->nFlags = 0;
            pNode->sText.nHome = 3;
            Fill(pNode->sText, c.nName);
            m_pending[m_nPending++] = pNode;
        }
        if (m_nPending > nBase) {
            const size_t n = m_nPending - nBase;
            void** pData = static_cast<void**>(Cut(8 * n));
            memcpy(pData, &m_pending[nBase], 8 * n);
            pElement->arrObjects = {pData, static_cast<int>(n), static_cast<unsigned>(n)};
            m_nPending = nBase;
        }
        return pElement;
    }

    const std::vector<Token>& m_tokens;
    std::string m_text;
    std::vector<void*> m_pending;
    std::vector<char> m_memory;
    size_t m_nUsed = 0;
    size_t m_nToken = 0;
    size_t m_nPending = 0;
};

size_t Length(const char* psz)
{
    return psz ? strlen(psz) : 0;
}

void Split(COXParserElement* pElement, std::vector<Token>& tokens, size_t& nLongest)
{
    const size_t nName = Length(pElement->GetName());
    nLongest = std::max(nLongest, nName);
    tokens.push_back(
        {COXParserObject::TYPE_ELEMENT, static_cast<unsigned>(pElement->NumAttributes()),
         static_cast<unsigned>(nName), 0, static_cast<unsigned>(pElement->NumObjects())});
    for (int i = 0; i < pElement->NumAttributes(); ++i) {
        COXAttribute* pAttribute = pElement->Attribute(i);
        const size_t n = Length(pAttribute->GetName());
        const size_t nValue = Length(pAttribute->GetStringValue());
        nLongest = std::max(nLongest, std::max(n, nValue));
        tokens.push_back({COXParserObject::TYPE_ATTRIBUTE, 0, static_cast<unsigned>(n),
                          static_cast<unsigned>(nValue), 0});
    }
    for (int i = 0; i < pElement->NumObjects(); ++i) {
        COXParserObject* pObject = pElement->Object(i);
        if (pObject->GetType() == COXParserObject::TYPE_ELEMENT) {
            Split(static_cast<COXParserElement*>(pObject), tokens, nLongest);
            continue;
        }
        const size_t n = Length(pObject->GetText());
        nLongest = std::max(nLongest, n);
        tokens.push_back({pObject->GetType(), 0, static_cast<unsigned>(n), 0, 0});
    }
}
}  // namespace

double TreeAloneSeconds(COXParser& parsed, int nRuns)
{
    // The document element; the benchmark's documents have nothing else at the top but the
    // declaration.
    COXParserElement* pRoot = parsed.Root();
    for (int i = 0; i < pRoot->NumObjects(); ++i) {
        COXParserObject* pObject = pRoot->Object(i);
        if (pObject->GetType() != COXParserObject::TYPE_ELEMENT)
            continue;
        std::vector<Token> tokens;
        size_t nLongest = 0;
        Split(static_cast<COXParserElement*>(pObject), tokens, nLongest);
        CBuilder builder(tokens, nLongest);
        return builder.Best(nRuns);
    }
    return 0;
}
