// The sample's self-test (browser --selftest): the program opens with fresh state, customizes
// its toolbar through the toolbar's own dialog, changes and saves its settings, quits, starts
// again as a new process and finds everything restored; then it starts with a damaged
// settings file and with a damaged toolbar layout and finds the defaults, a notice in the
// status line and the damaged data left as it was.
#pragma once

#include <afxwin.h>

// The arguments after --selftest: [--picture <file.bmp>], the main window as it looks once
// restored. The exit code is 0 when every check passed.
int RunSelfTest(int argc, char** argv);
