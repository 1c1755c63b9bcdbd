#include "OXMemory.h"

#include "OXAssert.h"

#include <atomic>
#include <stdlib.h>
#include <string.h>

// Under AddressSanitizer every block comes from malloc, so that the sanitizer
// sees each node and text on its own.
#if defined(__SANITIZE_ADDRESS__)
#define OX_POOL_ENABLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OX_POOL_ENABLED 0
#endif
#endif
#ifndef OX_POOL_ENABLED
#define OX_POOL_ENABLED 1
#endif

namespace {
const size_t GRANULE = 8;
const size_t SMALL_MAX = 256;
const size_t CLASS_COUNT = SMALL_MAX / GRANULE;
const size_t CHUNK_SIZE = 256 * 1024;
// Chunks kept for reuse once every block has come back; the rest go to the system.
const size_t CHUNKS_KEPT = 64;

struct FreeBlock {
    FreeBlock* pNext;
};

struct Chunk {
    Chunk* pNext;
    double dAlign;  // blocks start 8-byte aligned after the header
};

// Freed blocks of one size wait in an array rather than in a list threaded
// through the blocks: taking one then reads no cold memory.
struct SizeClass {
    void** aFree;
    size_t nFree;
    size_t nCapacity;
    FreeBlock* pOverflow;  // used only when the array could not grow
};

// One pool for the process; it is never torn down, because blocks may be freed
// by static objects destroyed after any destructor of this file would run.
// Blocks are cut from chunks in order. When every block has come back (a tree
// was read and deleted), the chunks are cut again from the start, so the next
// tree lies in memory in the order it is read and walked.
struct Pool {
    SizeClass aClass[CLASS_COUNT];
    Chunk* pFirst;
    Chunk* pCurrent;
    char* pNext;
    size_t nLeft;
    size_t nLive;
    size_t nChunks;
};

Pool g_pool;
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;

// Strings and nodes may be used on any thread, one instance at a time.
class CPoolLock {
public:
    CPoolLock()
    {
        while (g_lock.test_and_set(std::memory_order_acquire)) {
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

void StartChunk(Chunk* pChunk)
{
    g_pool.pCurrent = pChunk;
    g_pool.pNext = reinterpret_cast<char*>(pChunk + 1);
    g_pool.nLeft = CHUNK_SIZE - sizeof(Chunk);
}

void* CutBlock(size_t nBlock)
{
    OX_ASSERT(nBlock <= CHUNK_SIZE - sizeof(Chunk));
    if (g_pool.nLeft < nBlock) {
        Chunk* pChunk = g_pool.pCurrent ? g_pool.pCurrent->pNext : g_pool.pFirst;
        if (!pChunk) {
            pChunk = static_cast<Chunk*>(malloc(CHUNK_SIZE));
            if (!pChunk)
                return nullptr;
            pChunk->pNext = nullptr;
            ++g_pool.nChunks;
            if (g_pool.pCurrent)
                g_pool.pCurrent->pNext = pChunk;
            else
                g_pool.pFirst = pChunk;
        }
        StartChunk(pChunk);
    }
    void* p = g_pool.pNext;
    g_pool.pNext += nBlock;
    g_pool.nLeft -= nBlock;
    return p;
}

void Restart()
{
    for (size_t i = 0; i < CLASS_COUNT; ++i) {
        g_pool.aClass[i].nFree = 0;
        g_pool.aClass[i].pOverflow = nullptr;
    }
    if (g_pool.nChunks > CHUNKS_KEPT) {
        Chunk* pChunk = g_pool.pFirst;
        for (size_t i = 1; i < CHUNKS_KEPT; ++i)
            pChunk = pChunk->pNext;
        Chunk* pRest = pChunk->pNext;
        pChunk->pNext = nullptr;
        while (pRest) {
            Chunk* pNext = pRest->pNext;
            free(pRest);
            pRest = pNext;
        }
        g_pool.nChunks = CHUNKS_KEPT;
    }
    if (g_pool.pFirst)
        StartChunk(g_pool.pFirst);
}
}  // namespace

void* OXMemAlloc(size_t nSize)
{
    if (nSize == 0 || nSize > SMALL_MAX || !OX_POOL_ENABLED)
        return nSize ? malloc(nSize) : nullptr;
    const size_t nClass = (nSize - 1) / GRANULE;
    CPoolLock lock;
    SizeClass& c = g_pool.aClass[nClass];
    void* p;
    OX_ASSERT(c.nFree <= c.nCapacity);
    if (c.nFree)
        p = c.aFree[--c.nFree];
    else if (FreeBlock* pBlock = c.pOverflow) {
        c.pOverflow = pBlock->pNext;
        p = pBlock;
    } else
        p = CutBlock((nClass + 1) * GRANULE);
    if (p)
        ++g_pool.nLive;
    return p;
}

void OXMemFree(void* p, size_t nSize)
{
    if (!p)
        return;
    if (nSize == 0 || nSize > SMALL_MAX || !OX_POOL_ENABLED) {
        free(p);
        return;
    }
    CPoolLock lock;
    // More blocks back than were handed out: a double free, or a block from elsewhere.
    OX_ASSERT(g_pool.nLive > 0);
    if (--g_pool.nLive == 0) {
        Restart();
        return;
    }
    SizeClass& c = g_pool.aClass[(nSize - 1) / GRANULE];
    if (c.nFree < c.nCapacity || GrowFreeArray(c)) {
        c.aFree[c.nFree++] = p;
        return;
    }
    FreeBlock* pBlock = static_cast<FreeBlock*>(p);
    pBlock->pNext = c.pOverflow;
    c.pOverflow = pBlock;
}
