// Identifiers of the module's own resources (quarnui.rc).
#pragma once

#define IDD_CUSTOMIZE_TOOLBAR 141

#define IDC_RESET_BAR 1000
#define IDC_LIST_AVAILABLE 1001
#define IDC_LIST_CURRENT 1002
#define IDC_COMBO_TEXT 1003
#define IDC_COMBO_ICONS 1004
#define IDC_ADD_BUTTON 1005
#define IDC_REMOVE_BUTTON 1006
#define IDC_MOVE_UP 1007
#define IDC_MOVE_DOWN 1008

// Label positions and icon sizes as the customization dialog lists them.
#define IDS_TEXT_BOTTOM 61210
#define IDS_TEXT_RIGHT 61211
#define IDS_TEXT_SELECTIVE 61212
#define IDS_TEXT_NONE 61213
#define IDS_ICONS_LARGE 61214
#define IDS_ICONS_SMALL 61215
