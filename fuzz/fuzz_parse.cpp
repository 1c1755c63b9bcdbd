// Parses arbitrary bytes, then copies the parser and clears the copy.
#include "OXParser.h"

#include <stddef.h>
#include <stdint.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<char> buffer(pData, pData + nSize);
    buffer.push_back(0);
    COXParser parser;
    parser.Parse(buffer.data());
    COXParser copy(parser);
    copy.Clear();
    return 0;
}
