#pragma once

#include "host_resource.h"

// A cursor resource that no module holds.
#define IDC_FH_MISSING 28599
