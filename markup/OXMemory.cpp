#include "OXMemory.h"

#include <atomic>
#include <stdlib.h>
#include <string.h>

namespace
{
const size_t GRANULE = 8;
const size_t SMALL_MAX = 256;
const size_t CLASS_COUNT = SMALL_MAX / GRANULE;
const size_t CHUNK_SIZE = 256 * 1024;

struct FreeBlock
{
    FreeBlock* pNext;
};

// Freed blocks of one size wait in an array rather than in a list threaded
// through the blocks: taking one then reads no cold memory.
struct SizeClass
{
    void** aFree;
    size_t nFree;
    size_t nCapacity;
    FreeBlock* pOverflow; // used only when the array could not grow
};

// One pool for the process; it is never torn down, because blocks may be freed
// by static objects destroyed after any destructor of this file would run.
struct Pool
{
    SizeClass aClass[CLASS_COUNT];
    char* pChunk;
    size_t nChunkLeft;
};

Pool g_pool;
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;

// Strings and nodes may be used on any thread, one instance at a time.
class CPoolLock
{
public:
    CPoolLock()
    {
        while (g_lock.test_and_set(std::memory_order_acquire))
        {
        }
    }
    ~CPoolLock() { g_lock.clear(std::memory_order_release); }
};

bool GrowFreeArray(SizeClass& c)
{
    size_t nCapacity = c.nCapacity ? c.nCapacity * 2 : 1024;
    if (nCapacity > static_cast<size_t>(-1) / sizeof(void*))
        return false;
    void** aFree = static_cast<void**>(realloc(c.aFree, nCapacity * sizeof(void*)));
    if (!aFree)
        return false;
    c.aFree = aFree;
    c.nCapacity = nCapacity;
    return true;
}
}

void* OXMemAlloc(size_t nSize)
{
    if (nSize == 0 || nSize > SMALL_MAX)
        return nSize ? malloc(nSize) : 0;
    const size_t nClass = (nSize - 1) / GRANULE;
    const size_t nBlock = (nClass + 1) * GRANULE;
    CPoolLock lock;
    Pool* pPool = &g_pool;
    SizeClass& c = pPool->aClass[nClass];
    if (c.nFree)
        return c.aFree[--c.nFree];
    if (FreeBlock* pBlock = c.pOverflow)
    {
        c.pOverflow = pBlock->pNext;
        return pBlock;
    }
    if (pPool->nChunkLeft < nBlock)
    {
        char* pChunk = static_cast<char*>(malloc(CHUNK_SIZE));
        if (!pChunk)
            return 0;
        pPool->pChunk = pChunk;
        pPool->nChunkLeft = CHUNK_SIZE;
    }
    void* p = pPool->pChunk;
    pPool->pChunk += nBlock;
    pPool->nChunkLeft -= nBlock;
    return p;
}

void OXMemFree(void* p, size_t nSize)
{
    if (!p)
        return;
    if (nSize == 0 || nSize > SMALL_MAX)
    {
        free(p);
        return;
    }
    CPoolLock lock;
    SizeClass& c = g_pool.aClass[(nSize - 1) / GRANULE];
    if (c.nFree < c.nCapacity || GrowFreeArray(c))
    {
        c.aFree[c.nFree++] = p;
        return;
    }
    FreeBlock* pBlock = static_cast<FreeBlock*>(p);
    pBlock->pNext = c.pOverflow;
    c.pOverflow = pBlock;
}
