// The layer's base: platform headers, value types, CObject and run-time classes, CString,
// exceptions, module state and the resource chain, handle maps, CTime.
#pragma once

#include <qfc/config.h>
#include <qfc/types.h>
#include <qfc/object.h>
#include <qfc/cstring.h>
#include <qfc/exception.h>
#include <qfc/module.h>
#include <qfc/handlemap.h>
#include <qfc/state.h>
#include <qfc/ctime.h>

class CFile;
class CArchive;
