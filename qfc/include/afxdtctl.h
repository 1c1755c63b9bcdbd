// Date-time picker and month calendar wrappers.
#pragma once

#include <afxwin.h>

#include <qfc/datectrls.h>
