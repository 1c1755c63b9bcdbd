// Collection templates (CArray, CList, CMap) and the typed pointer collections.
#pragma once

#include <afx.h>
#include <qfc/templ.h>
#include <qfc/coll.h>
#include <qfc/typedptr.h>
