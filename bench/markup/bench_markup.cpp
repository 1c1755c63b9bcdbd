// Reads and writes the same in-memory documents with this parser and with five
// common parsers, and prints MB/s and this parser's time relative to each.
// Usage: bench_markup [--quick] [--read]
#include "OXParser.h"
#include "tree_alone.h"

#include <expat.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>
#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// Deterministic pseudo-random numbers, so every run reads the same documents.
class Lcg {
public:
    explicit Lcg(unsigned nSeed) : m_n(nSeed) {}
    unsigned Next(unsigned nRange)
    {
        m_n = m_n * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly: with an odd multiplier and an odd
        // increment, bit 0 merely alternates between 0 and 1. Shifting by 8 drops them before the
        // remainder is taken. nRange must not be 0.
        return (m_n >> 8) % nRange;
    }

private:
    unsigned m_n;
};

const char* const WORDS[] = {"alpha", "beta",  "gamma",   "delta", "epsilon", "zeta",
                             "eta",   "theta", "iota",    "kappa", "lambda",  "mu",
                             "nu",    "xi",    "omicron", "pi"};

std::string Word(Lcg& rng)
{
    // The range must equal the number of entries in WORDS; a larger one would read past the table.
    return WORDS[rng.Next(16)];
}

// Many small elements with attributes, entity references, comments and CDATA.
std::string MarkupDense(size_t nTarget)
{
    Lcg rng(1);
    std::string s = "<?xml version=\"1.0\"?>\n<catalog xmlns:q=\"urn:q\">\n";
    // The length is tested between items only, so the result exceeds nTarget by up to one item
    // plus the closing tag, and it is still well formed.
    for (unsigned i = 0; s.size() < nTarget; ++i) {
        s += "  <item id=\"" + std::to_string(i) + "\" kind=\"" + Word(rng) + "\" q:ref='r-" +
             std::to_string(rng.Next(1000)) + "'>\n";
        s += "    <name>" + Word(rng) + " &amp; " + Word(rng) + "</name>\n";
        s += "    <price cur=\"EUR\">" + std::to_string(rng.Next(10000)) + "</price>\n";
        if (i % 3 == 0)
            s += "    <!-- note " + std::to_string(i) + " -->\n";
        if (i % 5 == 0)
            s += "    <raw><![CDATA[a < b && c > d]]></raw>\n";
        s += "    <tags><tag v=\"" + Word(rng) + "\"/><tag v=\"" + Word(rng) +
             "\"/><tag_x v=\"&lt;x&gt;\"/></tags>\n";
        s += "  </item>\n";
    }
    return s + "</catalog>\n";
}

// Few elements, long runs of text.
std::string TextHeavy(size_t nTarget)
{
    Lcg rng(2);
    std::string s = "<book>\n";
    for (unsigned i = 0; s.size() < nTarget; ++i) {
        s += "<chapter n=\"" + std::to_string(i) + "\">\n<title>Chapter " + std::to_string(i) +
             "</title>\n";
        for (int p = 0; p < 8; ++p) {
            s += "<para>";
            // A paragraph has 120 words. Those at w = 16, 33, 50, 67, 84, 101 and 118 end a line,
            // and those at 39, 79 and 119 are followed by a quoted phrase, which makes six entity
            // references per paragraph.
            for (int w = 0; w < 120; ++w) {
                s += Word(rng);
                s += (w % 17 == 16) ? "\n" : " ";
                if (w % 40 == 39)
                    s += "&quot;quoted&quot; ";
            }
            s += "</para>\n";
        }
        s += "</chapter>\n";
    }
    return s + "</book>\n";
}

// Elements carrying many attributes each.
std::string AttributeHeavy(size_t nTarget)
{
    Lcg rng(3);
    std::string s = "<records>\n";
    for (unsigned i = 0; s.size() < nTarget; ++i) {
        s += "<rec";
        for (int a = 0; a < 12; ++a)
            s += " a" + std::to_string(a) + "=\"" + Word(rng) + "-" +
                 std::to_string(rng.Next(100000)) + "\"";
        s += " id='" + std::to_string(i) + "'/>\n";
    }
    return s + "</records>\n";
}

double Seconds(const std::function<void()>& fn)
{
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Best of n runs of one measured step, with untimed set-up and tear-down around it.
template <class State>
double Best(int nRuns, const std::function<State*()>& setup,
            const std::function<void(State&)>& step)
{
    // Larger than any real time, so the first run replaces it; with nRuns of 0 it would come back
    // unchanged. The minimum is kept because interruptions by the system can only lengthen a run.
    double dBest = 1e30;
    for (int i = 0; i < nRuns; ++i) {
        // Each run gets a fresh state. It must come from new, since it is deleted here, and
        // callers must name State explicitly, because it cannot be deduced from a lambda that has
        // yet to become a std::function.
        State* pState = setup();
        dBest = std::min(dBest, Seconds([&] { step(*pState); }));
        delete pState;
    }
    return dBest;
}

struct Doc {
    std::string sName;
    std::string sText;
};

void Check(bool bOk, const char* pszWhat)
{
    if (!bOk) {
        fprintf(stderr, "%s failed\n", pszWhat);
        exit(1);
    }
}

// A private, writable, zero-terminated copy of the text. The zero marks the end for parsers that
// are handed a pointer without a length, and rapidxml needs the copy to be writable because it
// parses in place.
struct Mutable {
    explicit Mutable(const std::string& s) : v(s.begin(), s.end()) { v.push_back(0); }
    std::vector<char> v;
};

class LenientParser : public COXParser {
protected:
    BOOL IgnoreEndTag(const char* pszName) override { return strcmp(pszName, "br") == 0; }
};

// Expat builds no tree, it only calls handlers. With these empty ones its figures cover reading
// and calling back, without the cost of storing nodes.
void Nop(void*, const XML_Char*, const XML_Char**) {}
void NopEnd(void*, const XML_Char*) {}
void NopText(void*, const XML_Char*, int) {}

// One result line. The position in the vector matters: PrintRows takes row 0 as the reference, and
// Read also uses row 2 as rapidxml.
struct Row {
    const char* pszParser;
    double dSeconds;
};

void PrintRows(const Doc& doc, const char* pszWhat, const std::vector<Row>& rows)
{
    // A MB is 1,000,000 bytes here. A 20 MB document read in 0.05 s prints 400.0 MB/s, and if a
    // peer needs 0.10 s its ratio is 0.50, so values below 1 mean that row 0 is faster.
    const double dMB = doc.sText.size() / 1e6;
    printf("\n%s, %s (%.1f MB)\n", pszWhat, doc.sName.c_str(), dMB);
    printf("  %-10s %9s %10s\n", "parser", "MB/s", "ours/peer");
    for (const Row& r : rows)
        printf("  %-10s %9.1f %10.2f\n", r.pszParser, dMB / r.dSeconds,
               rows[0].dSeconds / r.dSeconds);
}

// Heap in use, in bytes, as the C library counts it.
size_t HeapInUse()
{
    // uordblks counts the allocated blocks inside the heap and hblkhd the blocks mapped directly
    // from the system. Their sum counts a block whichever way it was obtained. The fields are
    // size_t, so large documents do not overflow them.
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct Footprint {
    const char* pszParser;
    size_t nTree;  // heap held while the tree lives
    long nAfter;   // heap after the tree went, against before the parse
};

// Parse and delete of the tree timed together, as a host pays them; the first, untimed run
// warms the heap, so that each parser meets the memory the one before it gave back.
template <class State>
double ParseAndDelete(int nRuns, const std::function<State*()>& parse,
                      const std::function<void(State*)>& release, Footprint& footprint)
{
    double dBest = 1e30;
    // Runs nRuns + 1 times: pass 0 gives the footprint and is not timed. A caller that prepares
    // input per pass must prepare for that extra one.
    for (int i = 0; i <= nRuns; ++i) {
        const size_t nBefore = HeapInUse();
        auto start = std::chrono::steady_clock::now();
        State* pState = parse();
        auto parsed = std::chrono::steady_clock::now();
        // The heap is read between the two timed intervals, and the clock is taken again
        // afterwards, so the cost of mallinfo2 counts in neither. The figure includes the parser
        // object and any private copy of the text still held.
        const size_t nTree = HeapInUse() - nBefore;
        auto resumed = std::chrono::steady_clock::now();
        release(pState);
        auto end = std::chrono::steady_clock::now();
        if (i == 0) {
            footprint.nTree = nTree;
            footprint.nAfter = static_cast<long>(HeapInUse()) - static_cast<long>(nBefore);
            continue;
        }
        dBest = std::min(dBest, std::chrono::duration<double>(parsed - start).count() +
                                    std::chrono::duration<double>(end - resumed).count());
    }
    return dBest;
}

void Read(const Doc& doc, int nRuns)
{
    const std::string& s = doc.sText;
    std::vector<Row> rows;
    std::vector<Footprint> prints;
    // Parse only reads its buffer, so every run can read the same text.
    Mutable text(s);
    Footprint f = {"quarn", 0, 0};
    rows.push_back({"quarn", ParseAndDelete<COXParser>(
                                 nRuns,
                                 [&] {
                                     COXParser* p = new COXParser;
                                     Check(p->Parse(text.v.data()), "quarn parse");
                                     return p;
                                 },
                                 [](COXParser* p) { delete p; }, f)});
    prints.push_back(f);
    f = {"pugixml", 0, 0};
    rows.push_back({"pugixml", ParseAndDelete<pugi::xml_document>(
                                   nRuns,
                                   [&] {
                                       auto* d = new pugi::xml_document;
                                       // load_buffer copies the text first, as its source is
                                       // const, so both the time and the heap figure include that
                                       // copy. With the default options pugixml leaves comments
                                       // and the XML declaration out of its tree.
                                       Check(d->load_buffer(s.data(), s.size()), "pugixml parse");
                                       return d;
                                   },
                                   [](pugi::xml_document* d) { delete d; }, f)});
    prints.push_back(f);
    // The nodes of a rapidxml document point into the buffer. The buffer is declared first and
    // therefore destroyed last, so the pointers stay valid as long as doc exists.
    struct RapidState {
        Mutable buffer;
        rapidxml::xml_document<> doc;
        explicit RapidState(const std::string& s) : buffer(s) {}
    };
    // rapidxml reads in place: its copy of the text is made and freed outside the timing.
    std::vector<RapidState*> rapid;
    // Six states for nRuns of 5: one for each pass of ParseAndDelete, including the untimed one. A
    // buffer serves for one parse only, because rapidxml writes terminators and decoded entities
    // into it.
    for (int i = 0; i <= nRuns; ++i)
        rapid.push_back(new RapidState(s));
    size_t nRapid = 0;
    f = {"rapidxml", 0, 0};
    rows.push_back({"rapidxml", ParseAndDelete<rapidxml::xml_document<>>(
                                    nRuns,
                                    [&] {
                                        RapidState* r = rapid[nRapid++];
                                        r->doc.parse<0>(r->buffer.v.data());
                                        // The document is a member of its RapidState, so the
                                        // release step must call clear, which frees the node
                                        // memory, and must not delete it.
                                        return &r->doc;
                                    },
                                    [](rapidxml::xml_document<>* d) { d->clear(); }, f)});
    prints.push_back(f);
    f = {"expat", 0, 0};
    rows.push_back({"expat", ParseAndDelete<XML_ParserStruct>(
                                 nRuns,
                                 [&] {
                                     XML_Parser parser = XML_ParserCreate(nullptr);
                                     XML_SetElementHandler(parser, Nop, NopEnd);
                                     XML_SetCharacterDataHandler(parser, NopText);
                                     // The final argument 1 says that this is the last piece, so
                                     // the whole document goes in with one call and an unclosed
                                     // element is reported as an error.
                                     Check(XML_Parse(parser, s.data(), static_cast<int>(s.size()),
                                                     1) == XML_STATUS_OK,
                                           "expat parse");
                                     return parser;
                                 },
                                 [](XML_ParserStruct* parser) { XML_ParserFree(parser); }, f)});
    prints.push_back(f);
    f = {"libxml2", 0, 0};
    rows.push_back({"libxml2", ParseAndDelete<xmlDoc>(
                                   nRuns,
                                   [&] {
                                       // XML_PARSE_HUGE lifts the library's built-in size limits,
                                       // such as the one on a single text node, and
                                       // XML_PARSE_NONET forbids network access. doc.xml merely
                                       // names the document; no file of that name is opened.
                                       xmlDocPtr pDoc = xmlReadMemory(
                                           s.data(), static_cast<int>(s.size()), "doc.xml", nullptr,
                                           XML_PARSE_NONET | XML_PARSE_HUGE);
                                       Check(pDoc != nullptr, "libxml2 parse");
                                       return pDoc;
                                   },
                                   [](xmlDoc* d) { xmlFreeDoc(d); }, f)});
    prints.push_back(f);
    f = {"tinyxml2", 0, 0};
    rows.push_back({"tinyxml2", ParseAndDelete<tinyxml2::XMLDocument>(
                                    nRuns,
                                    [&] {
                                        auto* d = new tinyxml2::XMLDocument;
                                        // tinyxml2 copies the text and decodes entity references
                                        // only when a value is asked for, so this time does not
                                        // include decoding them.
                                        Check(d->Parse(s.data(), s.size()) == tinyxml2::XML_SUCCESS,
                                              "tinyxml2 parse");
                                        return d;
                                    },
                                    [](tinyxml2::XMLDocument* d) { delete d; }, f)});
    prints.push_back(f);
    for (RapidState* r : rapid)
        delete r;
    PrintRows(doc, "parse and delete", rows);
    const double dBytes = static_cast<double>(s.size());
    printf("  %-10s %14s %18s\n", "parser", "heap/byte", "after - before");
    for (const Footprint& p : prints)
        printf("  %-10s %14.2f %15ld KB\n", p.pszParser, p.nTree / dBytes, p.nAfter / 1024);
    // What building the tree costs without any reading, against the fastest peer's whole work.
    COXParser parsed;
    Check(parsed.Parse(text.v.data()), "quarn parse");
    const double dAlone = TreeAloneSeconds(parsed, nRuns * 3);
    printf("  the tree alone, built from tokens split beforehand: %.2f ms, %.2f of quarn's parse "
           "and delete, %.2f of rapidxml's\n",
           dAlone * 1e3, dAlone / rows[0].dSeconds, dAlone / rows[2].dSeconds);
}

void Write(const Doc& doc, int nRuns)
{
    const std::string& s = doc.sText;
    char szFile[] = "/tmp/bench_markup_XXXXXX";
    int fd = mkstemp(szFile);
    Check(fd >= 0, "temporary file");
    close(fd);
    std::vector<Row> rows;

    Mutable ours(s);
    COXParser parser;
    Check(parser.Parse(ours.v.data()), "quarn parse");
    // Best wants a state to create and delete. Writing needs none, so a dummy int serves, and the
    // same parsed tree is written in each run.
    rows.push_back({"quarn", Best<int>(
                                 nRuns, [] { return new int(0); },
                                 [&](int&) { Check(parser.WriteFile(szFile), "quarn write"); })});
    // A derived parser that changes a reading hook only still writes through the buffer.
    LenientParser lenient;
    Check(lenient.Parse(ours.v.data()), "quarn parse");
    rows.push_back(
        {"quarn-drv", Best<int>(
                          nRuns, [] { return new int(0); },
                          [&](int&) { Check(lenient.WriteFile(szFile), "quarn write"); })});
    pugi::xml_document pdoc;
    pdoc.load_buffer(s.data(), s.size());
    rows.push_back({"pugixml", Best<int>(
                                   nRuns, [] { return new int(0); },
                                   [&](int&) { Check(pdoc.save_file(szFile), "pugixml write"); })});
    Mutable rbuf(s);
    rapidxml::xml_document<> rdoc;
    rdoc.parse<0>(rbuf.v.data());
    rows.push_back({"rapidxml", Best<int>(
                                    nRuns, [] { return new int(0); },
                                    [&](int&) {
                                        // The stream is opened and closed within the step. print
                                        // sends the output through the iterator one character at a
                                        // time, so this row includes the stream's cost per
                                        // character.
                                        std::ofstream out(szFile, std::ios::binary);
                                        rapidxml::print(std::ostream_iterator<char>(out), rdoc);
                                        Check(static_cast<bool>(out), "rapidxml write");
                                    })});
    xmlDocPtr xdoc = xmlReadMemory(s.data(), static_cast<int>(s.size()), "doc.xml", nullptr,
                                   XML_PARSE_NONET | XML_PARSE_HUGE);
    rows.push_back(
        {"libxml2", Best<int>(
                        nRuns, [] { return new int(0); },
                        [&](int&) { Check(xmlSaveFile(szFile, xdoc) >= 0, "libxml2 write"); })});
    xmlFreeDoc(xdoc);
    tinyxml2::XMLDocument tdoc;
    tdoc.Parse(s.data(), s.size());
    rows.push_back({"tinyxml2", Best<int>(
                                    nRuns, [] { return new int(0); },
                                    [&](int&) {
                                        Check(tdoc.SaveFile(szFile) == tinyxml2::XML_SUCCESS,
                                              "tinyxml2 write");
                                    })});
    unlink(szFile);
    PrintRows(doc, "write", rows);
}

// One text node of n bytes; the time must grow in proportion to n. The 10 MB
// point shows the step from a text that fits in the caches to one that does not.
void Linearity(size_t nSmall, size_t nLarge)
{
    for (int bEntities = 0; bEntities < 2; ++bEntities) {
        // A full run measures 1, 10 and 100 MB. With --quick nLarge is 10 MB, so the last two
        // sizes coincide.
        const size_t sizes[3] = {nSmall, nSmall * 10, nLarge};
        double d[3];
        for (int i = 0; i < 3; ++i) {
            std::string s = "<a>";
            // Enough to avoid any regrowth: the last pass starts at sizes[i] - 1 at most and adds
            // up to 7 letters, a separator and 5 characters of entity, and the end tag adds 4,
            // which comes to sizes[i] + 16.
            s.reserve(sizes[i] + 16);
            // Restarting from the same seed makes a shorter text the beginning of the longer ones
            // in the same round, so only the length differs.
            Lcg rng(4);
            while (s.size() < sizes[i]) {
                s += Word(rng);
                s += rng.Next(12) ? ' ' : '\n';
                if (bEntities && rng.Next(50) == 0)
                    s += "&amp;";
            }
            s += "</a>";
            // Nine runs steady the short times; the largest size gets two. Only Parse is timed
            // here: Best creates and deletes the parser outside the clock. The text is
            // zero-terminated, as std::string guarantees.
            d[i] = Best<COXParser>(
                i == 2 ? 2 : 9, [] { return new COXParser; },
                [&](COXParser& p) { Check(p.Parse(&s[0]), "quarn parse"); });
        }
        printf("\nlinearity, one text node%s:\n", bEntities ? " with entity references" : "");
        for (int i = 0; i < 3; ++i)
            printf("  %6.0f MB in %8.4f s, %7.1f MB/s, %6.1fx the time of %.0f MB\n",
                   sizes[i] / 1e6, d[i], sizes[i] / 1e6 / d[i], d[i] / d[0], nSmall / 1e6);
    }
}

// One large document parsed and deleted ten times in a row: the heap must not grow.
void Repeated(size_t nSize)
{
    std::string s = MarkupDense(nSize);
    Mutable text(s);
    const size_t nBefore = HeapInUse();
    printf("\nparse and delete of a %.0f MB document, ten times: heap after each, against "
           "before\n ",
           nSize / 1e6);
    for (int i = 0; i < 10; ++i) {
        COXParser* pParser = new COXParser;
        Check(pParser->Parse(text.v.data()), "quarn parse");
        delete pParser;
        // Each difference is against the same starting value. A loss of 100 KB per pass would show
        // as +100, +200, +300, while memory kept once shows as a constant.
        printf(" %+ld KB", (static_cast<long>(HeapInUse()) - static_cast<long>(nBefore)) / 1024);
    }
    printf("\n");
}
}  // namespace

int main(int argc, char** argv)
{
    bool bQuick = false;
    bool bReadOnly = false;
    for (int i = 1; i < argc; ++i) {
        bQuick |= strcmp(argv[i], "--quick") == 0;
        bReadOnly |= strcmp(argv[i], "--read") == 0;
    }
    const size_t nSize = bQuick ? 2000000 : 20000000;
    const int nRuns = bQuick ? 2 : 5;
    // A warm heap for every parser: freed memory stays in the heap for the next one rather than
    // going back to the system, and large blocks come from the heap too.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Done before any measuring, so that the library's global set-up is not charged to the first
    // libxml2 pass.
    xmlInitParser();
    std::vector<Doc> docs = {
        {"markup-dense", MarkupDense(nSize)},
        {"text-heavy", TextHeavy(nSize)},
        {"attribute-heavy", AttributeHeavy(nSize)},
    };
    for (const Doc& doc : docs)
        Read(doc, nRuns);
    if (bReadOnly) {
        xmlCleanupParser();
        return 0;
    }
    for (const Doc& doc : docs)
        Write(doc, nRuns);
    Linearity(1000000, bQuick ? 10000000 : 100000000);
    Repeated(bQuick ? 10000000 : 100000000);
    xmlCleanupParser();
    return 0;
}
