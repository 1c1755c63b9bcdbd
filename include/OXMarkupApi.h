// Export macro and the basic Windows-style types of the markup classes.
// The markup subsystem uses no class-library type, so it builds natively too.
#ifndef OXMARKUPAPI_H
#define OXMARKUPAPI_H

#if defined(_WIN32)
#if defined(_AFXEXT)
#define OX_MARKUP_API __declspec(dllexport)
#else
#define OX_MARKUP_API __declspec(dllimport)
#endif
#else
#define OX_MARKUP_API
#endif

// Same definitions as the platform headers, so either may come first.
typedef int BOOL;
typedef unsigned int UINT;
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

#endif
