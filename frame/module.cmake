# Included by the top level right after the quarnui target is created.

# The raw entry (<afxdllx.h>, included by frame/ModuleEntry.cpp) becomes the DLL's entry point
# and chains to the C runtime's, which builds the static objects and calls DllMain.
qfc_extension_module(quarnui)
