// The parser's only platform calls: loading a file whole and writing one.
#ifndef OXFILEIO_H
#define OXFILEIO_H

#include "OXMarkupApi.h"

// The file's bytes followed by a NUL, or null; release with OXFreeFileBuffer.
char* OXLoadFileBuffer(const char* pszFileName);
void OXFreeFileBuffer(char* pBuffer);

// Creates or truncates a file for writing; FALSE when it cannot be created.
BOOL OXCreateOutputFile(const char* pszFileName, void*& hFile);
BOOL OXWriteOutputFile(void* hFile, const char* p, UINT n);
BOOL OXCloseOutputFile(void* hFile);

#endif
