// Windows, messages, commands, the application, dialogs, menus and the standard controls.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <qfc/gdi.h>
#include <qfc/cmdtarget.h>
#include <qfc/wnd.h>
#include <qfc/menu.h>
#include <qfc/app.h>
#include <qfc/dialog.h>
#include <qfc/ctrls.h>

#include <qfc/frame.h>
