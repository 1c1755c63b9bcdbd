// The entry of a class-library executable, linked from the static qfcmain library: the host's
// application object does the rest. A host with a WinMain or main of its own keeps it, since
// the linker takes this one only when nothing else defines the symbol.
#include <afxwin.h>

extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                              int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
