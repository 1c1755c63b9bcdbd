// GDI bookkeeping for the leak tests.
#pragma once
#include <windows.h>

namespace quarn::test {

// The GDI objects the process holds now.
int LiveGdiObjects();

}  // namespace quarn::test
