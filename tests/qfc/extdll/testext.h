// What the test extension DLL offers its host: resource identifiers and the exported
// functions the tests reach through GetProcAddress.
#pragma once

// Shadowed by the test host's string and bitmap of the same identifiers.
#define IDS_TESTEXT_SHADOWED 30001
#define IDB_TESTEXT_SHADOWED 30002
// In the same string block as the host's 30001, which lacks it.
#define IDS_TESTEXT_BLOCKMATE 30005
#define IDS_TESTEXT_ONLY 31001
#define IDR_TESTEXT_DATA 31002

// Exception kinds thrown by QfcTestExtThrow.
enum {
    TESTEXT_THROW_MEMORY,
    TESTEXT_THROW_RESOURCE,
    TESTEXT_THROW_NOTSUPPORTED,
    TESTEXT_THROW_USER,
    TESTEXT_THROW_OLE,
    TESTEXT_THROW_DISPATCH,
    TESTEXT_THROW_OWN
};

typedef void(__stdcall* PFN_QFCTESTEXTTHROW)(int nKind);
// Whether the DLL's static objects were built with the module state's lists set aside.
typedef BOOL(__stdcall* PFN_QFCTESTEXTSAWHANDOFF)();
// The DLL it loaded from its static objects when QFC_TESTEXT_NESTED named one.
typedef HMODULE(__stdcall* PFN_QFCTESTEXTNESTED)();
