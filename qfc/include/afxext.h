// Control bars: toolbar and status bar.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <qfc/controlbar.h>
#include <qfc/toolbar.h>
#include <qfc/statusbar.h>
