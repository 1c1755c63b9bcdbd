// The window tests' resources in the test extension DLL.
#pragma once

#define IDD_WNDTEST_DIALOG 30100
#define IDC_WNDTEST_NUMBER 1001
#define IDC_WNDTEST_NAME 1002
#define IDC_WNDTEST_CHECK 1003
#define IDC_WNDTEST_COMBO 1004
