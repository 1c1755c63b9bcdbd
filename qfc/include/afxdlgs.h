// Common dialogs.
#pragma once

#include <afxwin.h>
#include <qfc/filedialog.h>
