# Included by the top level right after the quarnui target is created.

# The raw entry (<afxdllx.h>, included by frame/ModuleEntry.cpp) becomes the DLL's entry point
# and chains to the C runtime's, which builds the static objects and calls DllMain.
qfc_extension_module(quarnui)

# Internal headers shared with the other alpha builders (icon directory walk, pixel arithmetic).
target_include_directories(quarnui PRIVATE ${CMAKE_SOURCE_DIR}/frame)
