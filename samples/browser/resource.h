// Resource identifiers of the browser sample.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_SETTINGS 200
#define IDC_FOLDER_LABEL 201
#define IDC_FOLDER 202
#define IDC_BROWSE 203
#define IDC_SHOWHIDDEN 204
#define IDC_NOTES_LABEL 205
#define IDC_NOTES 206

// Commands; each one's string is "prompt\ntip".
#define ID_FOLDER_OPEN 32771
#define ID_FOLDER_UP 32772
#define ID_FOLDER_HOME 32773
#define ID_VIEW_REFRESH 32774
#define ID_VIEW_CUSTOMIZE 32775
#define ID_TOOLS_SETTINGS 32776
#define ID_SETTINGS_SAVE 32777

// Toolbar labels.
#define IDS_LABEL_OPEN 1001
#define IDS_LABEL_UP 1002
#define IDS_LABEL_HOME 1003
#define IDS_LABEL_REFRESH 1004
#define IDS_LABEL_SETTINGS 1005
#define IDS_LABEL_SAVE 1006
#define IDS_LABEL_ABOUT 1007

// Status-line notices.
#define IDS_NOTICE_FIRST_RUN 1101
#define IDS_NOTICE_RESTORED 1102
#define IDS_NOTICE_BAD_SETTINGS 1103
#define IDS_NOTICE_BAD_TOOLBAR 1104
#define IDS_NOTICE_SAVED 1105
#define IDS_NOTICE_SAVE_FAILED 1106
#define IDS_NOTICE_NO_FOLDER 1107

// The status bar's item-count pane; its string sets the width.
#define ID_INDICATOR_ITEMS 1201
