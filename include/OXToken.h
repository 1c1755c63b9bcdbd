// The code of the last token the parser read.
#ifndef OXTOKEN_H
#define OXTOKEN_H

#include "OXMarkupApi.h"

class OX_MARKUP_API COXToken {
public:
    COXToken() : m_nType(-1) {}
    ~COXToken() { Clear(); }
    void Clear() { m_nType = -1; }
    int GetType() const { return m_nType; }
    void SetType(int nType) { m_nType = nType; }
    COXToken& operator=(const COXToken& token)
    {
        m_nType = token.m_nType;
        return *this;
    }

protected:
    int m_nType;
};

#endif
