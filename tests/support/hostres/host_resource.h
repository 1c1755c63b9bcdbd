// Resources the test host supplies, as a host application would. Later areas add theirs here.
#pragma once

#define IDS_HOST_GREETING 30001
#define IDB_HOST_TOOLBAR 30002
#define IDR_HOST_TOOLBAR 30002
#define IDC_HOST_CROSS 30003

#define ID_HOST_CMD_FIRST 40001
#define ID_HOST_CMD_SECOND 40002
#define ID_HOST_CMD_THIRD 40003
#define ID_HOST_CMD_FOURTH 40004

// Alpha toolbar labels: "Find" and "Save a copy" are 20 and 60 pixels wide in the toolbar's font.
#define IDS_TB_FIND 30101
#define IDS_TB_SAVECOPY 30102
#define IDS_TB_OPEN 30103
#define IDS_TB_PRINT 30104
#define IDS_TB_PASTE 30105
