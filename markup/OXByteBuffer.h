// Growable byte buffer for gathering texts in linear time; internal.
#ifndef OXBYTEBUFFER_H
#define OXBYTEBUFFER_H

#include <stdlib.h>
#include <string.h>

// Gathers bytes in one heap block that doubles as it fills. Both Append overloads write at m_n and
// call Reserve only when the free room is too small. A failed Reserve sets a flag that stays until
// Reset, so a caller can check Failed once after many appends.
class COXByteBuffer {
public:
    COXByteBuffer() : m_p(nullptr), m_n(0), m_nCap(0), m_bFailed(false) {}
    ~COXByteBuffer() { free(m_p); }

    const char* Data() const { return m_p ? m_p : ""; }
    size_t Size() const { return m_n; }
    bool Failed() const { return m_bFailed; }
    // Empties the buffer and forgets an earlier failure; the memory stays.
    void Reset()
    {
        m_n = 0;
        m_bFailed = false;
    }
    size_t Capacity() const { return m_nCap; }

    bool Append(const char* p, size_t n)
    {
        if (n == 0)
            return !m_bFailed;
        // m_n never exceeds m_nCap, so this subtraction cannot wrap, while m_n + n could.
        if (n > m_nCap - m_n && !Reserve(n))
            return false;
        memcpy(m_p + m_n, p, n);
        m_n += n;
        return true;
    }
    bool Append(char ch)
    {
        if (m_n == m_nCap && !Reserve(1))
            return false;
        m_p[m_n++] = ch;
        return true;
    }

private:
    COXByteBuffer(const COXByteBuffer&) = delete;
    void operator=(const COXByteBuffer&) = delete;

    bool Reserve(size_t nMore)
    {
        if (m_bFailed)
            return false;
        size_t nNeed = m_n + nMore;
        size_t nCap = m_nCap ? m_nCap : 64;
        while (nCap < nNeed && nCap <= (static_cast<size_t>(-1) >> 1))
            nCap *= 2;
        // A wrapped sum or too small a capacity counts as a failed allocation. When realloc fails,
        // m_p still owns the old block and its bytes.
        char* p = nNeed < m_n || nCap < nNeed ? nullptr : static_cast<char*>(realloc(m_p, nCap));
        if (!p) {
            m_bFailed = true;
            return false;
        }
        m_p = p;
        m_nCap = nCap;
        return true;
    }

    char* m_p;
    size_t m_n;
    size_t m_nCap;
    bool m_bFailed;
};

#endif
