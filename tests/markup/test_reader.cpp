// The character reader, the tokenizer and error delivery.
#include "markup_test_util.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {
// Drives the reading methods one at a time, without a full parse. The text is not copied here, so
// it must be writable, end in a zero byte and outlive the reading.
class ReaderProbe : public COXParser {
public:
    void Start(char* pszText)
    {
        // Set before Initialize, which starts reading from this pointer.
        m_pBufferStart = pszText;
        Initialize();
    }
    using COXParser::GetNameToken;
    using COXParser::GetNextChar;
    using COXParser::GetNumberToken;
    using COXParser::GetStringToken;
    using COXParser::GetToken;
    using COXParser::RemoveWhiteSpace;
    using COXParser::ReportError;
    using COXParser::UngetChar;
    int Line() const { return m_nLine; }
    int Column() const { return m_nColumn; }
    const char* Rest() const { return m_pBufferPos; }
};

struct TokenCase {
    const char* pszText;
    int nType;
    const char* pszRest;  // what remains unread after the token
};
}  // namespace

TEST(Reader, Tokens)
{
    // The longest mark wins, and characters that fail to complete one are given back: "<!-x" gives
    // 7 for "<!" and leaves "-x". Type 12 stands for no mark at all and consumes nothing but
    // leading white space.
    const TokenCase cases[] = {
        {"-->", 8, ""},    {"--x", 12, "--x"},   {"<!-x", 7, "-x"},  {"/x", 12, "/x"},
        {"/>", 5, ""},     {"<?pi", 2, "pi"},    {"</a", 1, "a"},    {"<a", 0, "a"},
        {"<!--c", 6, "c"}, {"<!", 7, ""},        {"  =", 9, ""},     {"\"", 10, ""},
        {"'", 11, ""},     {">", 4, ""},         {"abc", 12, "abc"}, {"-", 12, "-"},
        {"<!-", 7, "-"},   {"- ->", 12, "- ->"},
    };
    for (const TokenCase& c : cases) {
        ReaderProbe reader;
        std::string s = c.pszText;
        reader.Start(&s[0]);
        COXToken token;
        ASSERT_TRUE(reader.GetToken(token, FALSE)) << c.pszText;
        EXPECT_EQ(c.nType, token.GetType()) << c.pszText;
        EXPECT_STREQ(c.pszRest, reader.Rest()) << c.pszText;
    }
    // The end of the buffer gives no token, and consumed characters are not given back.
    for (const char* psz : {"", "   ", "<", "/"}) {
        ReaderProbe reader;
        std::string s = psz;
        reader.Start(&s[0]);
        COXToken token;
        // Preset to a valid type so that the -1 below shows that GetToken resets the token even
        // when it fails.
        token.SetType(4);
        EXPECT_FALSE(reader.GetToken(token, FALSE)) << psz;
        EXPECT_EQ(-1, token.GetType());
        EXPECT_STREQ("", reader.Rest());
    }
}

TEST(Reader, LinesAndColumns)
{
    ReaderProbe reader;
    char text[] = "ab\r\ncd\re\nfgh";
    reader.Start(text);
    EXPECT_EQ(1, reader.Line());
    EXPECT_EQ(1, reader.Column());
    // The count says how many characters to read, and the last one is returned. Columns start at 1
    // on the first line, so two characters lead to 3.
    EXPECT_EQ('b', reader.GetNextChar(2));
    EXPECT_EQ(3, reader.Column());
    // CR LF and a lone CR both read as one line feed. After a line end the column is 0, not 1 as
    // at the start of the text.
    EXPECT_EQ('\n', reader.GetNextChar());
    EXPECT_EQ(2, reader.Line());
    EXPECT_EQ(0, reader.Column());
    EXPECT_EQ('\n', reader.GetNextChar(3));
    EXPECT_EQ(3, reader.Line());
    EXPECT_EQ('h', reader.GetNextChar(5));
    EXPECT_EQ(4, reader.Line());
    EXPECT_EQ(3, reader.Column());
    EXPECT_EQ(0, reader.GetNextChar());
    EXPECT_EQ(3, reader.Column());

    reader.UngetChar(4);
    EXPECT_EQ(3, reader.Line());
    EXPECT_EQ(1, reader.Column());
    EXPECT_EQ('\n', reader.GetNextChar());
    EXPECT_EQ(4, reader.Line());
    EXPECT_EQ(0, reader.Column());
    // Going back further than the text reaches stops at its start.
    reader.UngetChar(100);
    EXPECT_STREQ(text, reader.Rest());
}

TEST(Reader, NamesNumbersStrings)
{
    struct NameCase {
        const char* pszText;
        BOOL bResult;
        const char* pszName;
        const char* pszRest;
        int nError;
    };
    // A name must be followed by a character that ends it, which stays unread. An illegal
    // character is consumed, so "a#b" leaves "b", and text that runs out gives 102. Both failures
    // empty the name, while ">" succeeds with an empty one.
    const NameCase names[] = {
        {"ab-c:d_9>", TRUE, "ab-c:d_9", ">", 0},
        {"a/", TRUE, "a", "/", 0},
        {"a=1", TRUE, "a", "=1", 0},
        {"a\tb", TRUE, "a", "\tb", 0},
        {">", TRUE, "", ">", 0},
        {"a#b", FALSE, "", "b", 105},
        {"a.b\xC3\xA9 ", TRUE, "a.b\xC3\xA9", " ", 0},
        {"abc", FALSE, "", "", 102},
    };
    for (const NameCase& c : names) {
        ReaderProbe reader;
        ErrorLog log(reader);
        std::string s = c.pszText;
        reader.Start(&s[0]);
        // The old text shows that the name is replaced or emptied, not added to.
        COXQuickString name("old");
        EXPECT_EQ(c.bResult, reader.GetNameToken(name)) << c.pszText;
        EXPECT_STREQ(c.pszName, name.GetString()) << c.pszText;
        EXPECT_STREQ(c.pszRest, reader.Rest()) << c.pszText;
        ASSERT_EQ(c.nError ? 1u : 0u, log.errors.size()) << c.pszText;
        if (c.nError) {
            EXPECT_EQ(c.nError, log.errors[0].nError);
        }
    }
    {
        ReaderProbe reader;
        ErrorLog log(reader);
        char text[] = "a#b";
        reader.Start(text);
        COXQuickString name;
        reader.GetNameToken(name);
        ASSERT_EQ(1u, log.errors.size());
        EXPECT_EQ("Illegal character (#) encountered while parsing name.", log.errors[0].sMessage);
    }

    struct NumberCase {
        const char* pszText;
        BOOL bResult;
        int nValue;
        const char* pszRest;
    };
    // Without digits the result is TRUE and 0. Larger values wrap: 4294967297 is 2^32 + 1 and
    // gives 1. The lowest int is written as a difference because 2147483648 does not fit an int.
    const NumberCase numbers[] = {
        {"-12 ", TRUE, -12, " "},
        {"+4/", TRUE, 4, "/"},
        {"x", TRUE, 0, "x"},
        {"2147483647>", TRUE, 2147483647, ">"},
        {"-2147483648>", TRUE, -2147483647 - 1, ">"},
        {"4294967297>", TRUE, 1, ">"},
        {"123456789012345678901234567890>", TRUE, 1312754386, ">"},  // wraps at 32 bits
        {"12", FALSE, 0, ""},
    };
    for (const NumberCase& c : numbers) {
        ReaderProbe reader;
        ErrorLog log(reader);
        std::string s = c.pszText;
        reader.Start(&s[0]);
        int nValue = 0;
        EXPECT_EQ(c.bResult, reader.GetNumberToken(nValue)) << c.pszText;
        if (c.bResult) {
            EXPECT_EQ(c.nValue, nValue) << c.pszText;
        }
        EXPECT_STREQ(c.pszRest, reader.Rest()) << c.pszText;
        EXPECT_EQ(c.bResult ? 0u : 1u, log.errors.size());
    }

    ReaderProbe reader;
    ErrorLog log(reader);
    char text[] = "a<b>\r\nc' d\rx";
    reader.Start(text);
    COXQuickString str;
    ASSERT_TRUE(reader.GetStringToken(str, '\''));
    EXPECT_STREQ("a<b>\nc", str.GetString());
    EXPECT_EQ(2, reader.Line());
    EXPECT_EQ(2, reader.Column());
    // The rest has no closing quote, so reading runs to the end and the part read so far is
    // dropped.
    EXPECT_FALSE(reader.GetStringToken(str, '\''));
    EXPECT_TRUE(str.IsEmpty());
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_EQ(102, log.errors[0].nError);
    EXPECT_EQ("Unexpected end of buffer while parsing string.", log.errors[0].sMessage);
}

TEST(Reader, ErrorDelivery)
{
    ReaderProbe reader;
    ErrorLog log(reader);
    std::string sLong(600, 'x');
    reader.ReportError(107, "Missing end tag '%s'.", sLong.c_str());
    // Input text used as an argument is never taken as a format.
    reader.ReportError(108, "Bad character entity '&%s;' encountered.", "%s%n%d");
    ASSERT_EQ(2u, log.errors.size());
    // Messages are cut at 511 characters: 17 of "Missing end tag '" and 494 of the 600 x's.
    EXPECT_EQ(511u, log.errors[0].sMessage.size());
    EXPECT_EQ("Bad character entity '&%s%n%d;' encountered.", log.errors[1].sMessage);

    // Without a buffer, reading reports 101 when asked to.
    EXPECT_EQ(0, reader.GetNextChar(1, TRUE));
    ASSERT_EQ(3u, log.errors.size());
    EXPECT_EQ(101, log.errors[2].nError);
    EXPECT_EQ("NULL buffer supplied.", log.errors[2].sMessage);

    // With no function set, the virtual handler receives the errors.
    struct Handler : public ReaderProbe {
        std::vector<int> codes;
        int DefErrorHandler(UINT nError, const char*, int, int, unsigned long) override
        {
            codes.push_back(static_cast<int>(nError));
            return 7;
        }
    } handler;
    // The handler's return value comes back through ReportError.
    EXPECT_EQ(7, handler.ReportError(105, "x"));
    ASSERT_EQ(1u, handler.codes.size());
    // A null function keeps the virtual handler in charge, so the missing end tag adds 107 to the
    // 105 from before.
    handler.SetErrorRptFunction(nullptr, 0);
    char text[] = "<a>";
    EXPECT_FALSE(handler.Parse(text));
    EXPECT_EQ(std::vector<int>({105, 107}), handler.codes);
}

TEST(Reader, PositionsOfErrors)
{
    struct Case {
        const char* pszText;
        int nError;
        int nLine;
        int nColumn;
    };
    const Case cases[] = {
        {"<abcd#", 105, 1, 7},        // after the fifth character of line 1
        {"<x>\n\n<abc#", 105, 3, 5},  // after the fifth character of line 3
        {"<x>\r\n\r\n<abc#", 105, 3, 5},
        {"<x>\r\r<abc#", 105, 3, 5},
        {"<a>", 107, 1, 4},
        {"<a>\n", 107, 2, 0},
    };
    for (const Case& c : cases) {
        COXParser parser;
        ErrorLog log(parser);
        EXPECT_FALSE(ParseText(parser, c.pszText)) << c.pszText;
        ASSERT_FALSE(log.errors.empty()) << c.pszText;
        // Just the first error is compared, as later ones may follow from it.
        EXPECT_EQ(c.nError, log.errors[0].nError) << c.pszText;
        EXPECT_EQ(c.nLine, log.errors[0].nLine) << c.pszText;
        EXPECT_EQ(c.nColumn, log.errors[0].nColumn) << c.pszText;
    }
}
