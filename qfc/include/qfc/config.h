// Platform headers at the pinned versions, and the layer's export, calling-convention and
// diagnostic macros. Every layer header includes this first.
#pragma once

#ifndef WINVER
#define WINVER 0x0500
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0500
#endif
#ifndef _WIN32_IE
#define _WIN32_IE 0x0500
#endif
#ifndef STRICT
#define STRICT
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

// Records that the module fixes (NONCLIENTMETRICSA 340 bytes, TOOLINFOA without lpReserved,
// MCHITTESTINFO 32 bytes) take these sizes only at these versions.
static_assert(WINVER == 0x0500, "WINVER must be 0x0500");
static_assert(_WIN32_WINNT == 0x0500, "_WIN32_WINNT must be 0x0500");
static_assert(_WIN32_IE == 0x0500, "_WIN32_IE must be 0x0500");

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <oleauto.h>
#include <tchar.h>

// Function-like platform macros that clash with member names of the layer.
#undef GetCurrentTime
#undef Yield

#include <stdarg.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <new>

#ifdef UNICODE
#error "the layer is 8-bit only"
#endif

#ifdef QFC_BUILD
#define QFC_API __declspec(dllexport)
#else
#define QFC_API __declspec(dllimport)
#endif

// Classes of an extension module: exported from the module itself, imported by its hosts.
#ifdef _AFXEXT
#define AFX_EXT_CLASS __declspec(dllexport)
#else
#define AFX_EXT_CLASS __declspec(dllimport)
#endif
#define AFX_EXT_API AFX_EXT_CLASS
#define AFX_EXT_DATA AFX_EXT_CLASS
#define AFX_EXT_DATADEF

#define AFXAPI __stdcall
#define AFX_CDECL __cdecl
#define AFX_DATA
#define AFX_DATADEF
#define AFX_STATIC static
#define AFX_STATIC_DATA static
#define AFX_INLINE inline
#define AFX_NOVTABLE
#define afx_msg

#ifndef PASCAL
#define PASCAL __stdcall
#endif

// Diagnostics. In a debug build a failed check writes "file(line): assertion failed: expr" to
// standard error and to the debugger output and ends the process at once: a dialog or a
// debugger break would stall a run nobody watches. Release builds drop the checks; VERIFY keeps
// its expression either way.
[[noreturn]] QFC_API BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine,
                                                     LPCSTR lpszExpression = nullptr);
#ifdef _DEBUG
#define ASSERT(f) ((f) ? (void)0 : (void)::AfxAssertFailedLine(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(p) ASSERT((p) != nullptr)
#define DEBUG_ONLY(f) (f)
#define TRACE ::AfxTrace
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
#define DEBUG_ONLY(f) ((void)0)
#define TRACE 1 ? (void)0 : ::AfxTrace
#endif
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define ASSERT_POINTER(p, type) ASSERT((p) != nullptr)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)
#define TRACE0(s) TRACE("%s", s)
#define TRACE1(s, a) TRACE(s, a)
#define TRACE2(s, a, b) TRACE(s, a, b)
#define TRACE3(s, a, b, c) TRACE(s, a, b, c)
#define DEBUG_NEW new
#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))

// Writes to the debugger output (OutputDebugString), printf style.
QFC_API void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...);

inline BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int = -1)
{
    return lpsz != nullptr;
}
inline BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT, BOOL = TRUE)
{
    return lp != nullptr;
}

typedef struct __POSITION {
    int unused;
} * POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)
