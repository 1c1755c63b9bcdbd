// Checks of the markup subsystem's own invariants. The subsystem builds without the platform
// headers, so it has a check of its own: in debug builds (and native builds without NDEBUG) a
// failed one writes "file(line): assertion failed: expr" to standard error and ends the process
// at once with exit code 3, without a dialog that could stall a run nobody watches.
#ifndef OXASSERT_H
#define OXASSERT_H

#if defined(_DEBUG) || !defined(NDEBUG)
#include <stdio.h>
#include <stdlib.h>

[[noreturn]] inline void OXAssertFailed(const char* pszFile, int nLine, const char* pszExpression)
{
    fprintf(stderr, "%s(%d): assertion failed: %s\n", pszFile, nLine, pszExpression);
    fflush(stderr);
    _Exit(3);
}

#define OX_ASSERT(f) ((f) ? (void)0 : OXAssertFailed(__FILE__, __LINE__, #f))
#else
#define OX_ASSERT(f) ((void)0)
#endif

#endif
