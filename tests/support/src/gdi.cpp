#include "testsupport/gdi.h"

namespace quarn::test {

int LiveGdiObjects()
{
    // Wine's GetGuiResources counts nothing; it answers GetObjectType for a bare table index.
    int n = 0;
    for (UINT_PTR i = 1; i < 0x10000; ++i)
        n += GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0;
    return n;
}

}  // namespace quarn::test
