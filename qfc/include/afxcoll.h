// Non-template collections (CObArray, CStringArray, CPtrList, CMapStringToPtr, ...).
#pragma once

#include <afx.h>
#include <qfc/coll.h>
