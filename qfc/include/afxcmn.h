// Common-control wrappers and image lists.
#pragma once

#include <afxwin.h>

#include <qfc/imagelist.h>
#include <qfc/listctrl.h>
#include <qfc/treectrl.h>
#include <qfc/headerctrl.h>
#include <qfc/tooltipctrl.h>
#include <qfc/toolbarctrl.h>
#include <qfc/statusbarctrl.h>
#include <qfc/comctrls.h>
