// The non-template collections: fixed instantiations of the templates, with the same
// behaviour (growth, blocks, buckets, hashing and iteration order).
#pragma once

#include <qfc/templ.h>

// Gives fixed element types to the CArray, CList and CMap templates so that callers can use plain
// class names. The classes hold no logic of their own: arrays take the base as it is, while lists
// and maps only forward a block size to it. In each argument list a stored type is followed by the
// type used to pass it, which is why strings are stored as CString yet passed by reference or as
// LPCTSTR. Nothing here deletes the objects behind stored pointers.
class CObArray : public CArray<CObject*, CObject*> {};
class CPtrArray : public CArray<void*, void*> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CWordArray : public CArray<WORD, WORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CStringArray : public CArray<CString, const CString&> {};

class CObList : public CList<CObject*, CObject*> {
public:
    // Being explicit, the constructor stops a bare int from turning silently into a temporary
    // list.
    explicit CObList(int nBlockSize = 10) : CList<CObject*, CObject*>(nBlockSize) {}
};
class CPtrList : public CList<void*, void*> {
public:
    explicit CPtrList(int nBlockSize = 10) : CList<void*, void*>(nBlockSize) {}
};
class CStringList : public CList<CString, const CString&> {
public:
    explicit CStringList(int nBlockSize = 10) : CList<CString, const CString&>(nBlockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    explicit CMapPtrToPtr(int nBlockSize = 10) : CMap<void*, void*, void*, void*>(nBlockSize) {}
};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
public:
    explicit CMapPtrToWord(int nBlockSize = 10) : CMap<void*, void*, WORD, WORD>(nBlockSize) {}
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    explicit CMapWordToPtr(int nBlockSize = 10) : CMap<WORD, WORD, void*, void*>(nBlockSize) {}
};
class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
public:
    explicit CMapWordToOb(int nBlockSize = 10) : CMap<WORD, WORD, CObject*, CObject*>(nBlockSize) {}
};
// Keys are stored as CString but passed as LPCTSTR, so a literal or a CString can serve as the
// argument.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    explicit CMapStringToPtr(int nBlockSize = 10) : CMap<CString, LPCTSTR, void*, void*>(nBlockSize)
    {}
};
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
public:
    explicit CMapStringToOb(int nBlockSize = 10)
        : CMap<CString, LPCTSTR, CObject*, CObject*>(nBlockSize)
    {}
};
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    explicit CMapStringToString(int nBlockSize = 10)
        : CMap<CString, LPCTSTR, CString, LPCTSTR>(nBlockSize)
    {}
};
