#include "OXMemory.h"

#include <new>
#include <stdlib.h>
#include <string.h>

#if defined(_WIN32)
#include <malloc.h>
#endif

namespace OXMem {
thread_local COXMarkupArena* t_pReading = nullptr;
thread_local const void* t_pJustMade = nullptr;
thread_local bool t_bBareNode = false;
}  // namespace OXMem

using OXMem::t_pJustMade;
using OXMem::t_pReading;

namespace {
// Its address tells the threads apart.
thread_local char t_chThread;

// The bytes of a chunk at its own alignment. The C library's heap keeps two words in front of
// each block: a chunk that leaves them free at its end lets the next one start right at the next
// alignment, so that chunks lie end to end instead of each leaving a gap of nearly its own size
// in front of it (twice the address space, and pages touched for the gaps' bookkeeping).
#if defined(_WIN32)
const size_t CHUNK_BYTES = OXMem::CHUNK_SIZE;
#else
const size_t CHUNK_BYTES = OXMem::CHUNK_SIZE - 2 * sizeof(size_t);
#endif

void* AllocAligned()
{
#if defined(_WIN32)
    return _aligned_malloc(CHUNK_BYTES, OXMem::CHUNK_SIZE);
#else
    void* p = nullptr;
    return posix_memalign(&p, OXMem::CHUNK_SIZE, CHUNK_BYTES) == 0 ? p : nullptr;
#endif
}

void FreeChunk(OXArenaChunk* pChunk)
{
    const bool bAligned = pChunk->bAligned;
    pChunk->~OXArenaChunk();
#if defined(_WIN32)
    if (bAligned) {
        _aligned_free(pChunk);
        return;
    }
#else
    (void)bAligned;
#endif
    free(pChunk);
}

OXArenaChunk* MakeChunk(void* pMemory, COXMarkupArena* pArena, bool bAligned)
{
    OXArenaChunk* pChunk = new (pMemory) OXArenaChunk;
    pChunk->pArena.store(pArena, std::memory_order_relaxed);
    pChunk->pNext = nullptr;
    pChunk->nTaken = 0;
    pChunk->nBalance.store(0, std::memory_order_relaxed);
    pChunk->bAligned = bAligned;
    return pChunk;
}

const size_t CHUNK_HEAD = OXMem::Round(sizeof(OXArenaChunk));
}  // namespace

COXMarkupArena::COXMarkupArena()
    : m_pChunks(nullptr), m_pCurrent(nullptr), m_pNext(nullptr), m_pEnd(nullptr), m_nTaken(0),
      m_bSimple(true), m_pRoot(nullptr), m_pThread(nullptr)
{}

COXMarkupArena::~COXMarkupArena()
{
    Release(false);
}

void COXMarkupArena::SettleCurrent()
{
    if (m_pCurrent)
        m_pCurrent->nTaken += m_nTaken;
    m_nTaken = 0;
}

void* COXMarkupArena::AllocSlow(size_t nSize)
{
    const size_t nBlock = OXMem::Round(nSize + OXMem::HEADER);
    if (nBlock < nSize)
        return nullptr;
    if (nSize > OXMem::BIG_BLOCK) {
        // A chunk of its own, behind the current one so that cutting goes on there.
        if (nBlock > static_cast<size_t>(-1) - CHUNK_HEAD)
            return nullptr;
        void* pMemory = malloc(CHUNK_HEAD + nBlock);
        if (!pMemory)
            return nullptr;
        OXArenaChunk* pChunk = MakeChunk(pMemory, this, false);
        pChunk->nTaken = 1;
        pChunk->pNext = m_pChunks;
        m_pChunks = pChunk;
        char* p = static_cast<char*>(pMemory) + CHUNK_HEAD;
        *reinterpret_cast<OXArenaChunk**>(p) = pChunk;
        return p + OXMem::HEADER;
    }
    return NewChunk() ? Alloc(nSize) : nullptr;
}

void* COXMarkupArena::AllocBareSlow(size_t nSize, long nBlocks)
{
    // A fresh chunk holds any block of AllocBare.
    return NewChunk() ? AllocBare(nSize, nBlocks) : nullptr;
}

bool COXMarkupArena::NewChunk()
{
    void* pMemory = AllocAligned();
    if (!pMemory)
        return false;
    SettleCurrent();
    OXArenaChunk* pChunk = MakeChunk(pMemory, this, true);
    pChunk->pNext = m_pChunks;
    m_pChunks = pChunk;
    m_pCurrent = pChunk;
    m_pNext = static_cast<char*>(pMemory) + CHUNK_HEAD;
    m_pEnd = static_cast<char*>(pMemory) + CHUNK_BYTES;
    return true;
}

void COXMarkupArena::Release(bool bAll)
{
    SettleCurrent();
    OXArenaChunk* pChunk = m_pChunks;
    while (pChunk) {
        OXArenaChunk* pNext = pChunk->pNext;
        if (bAll)
            FreeChunk(pChunk);
        else {
            pChunk->pArena.store(nullptr, std::memory_order_release);
            const long nTaken = pChunk->nTaken;
            if (pChunk->nBalance.fetch_add(nTaken, std::memory_order_acq_rel) + nTaken == 0)
                FreeChunk(pChunk);
        }
        pChunk = pNext;
    }
    m_pChunks = nullptr;
    m_pCurrent = nullptr;
    m_pNext = nullptr;
    m_pEnd = nullptr;
    m_bSimple.store(true, std::memory_order_relaxed);
}

void COXMarkupArena::ClaimForThisThread()
{
    m_pThread = &t_chThread;
}

bool COXMarkupArena::IsThisThreads() const
{
    return m_pThread == &t_chThread;
}

void* OXMemAlloc(size_t nSize)
{
    if (nSize == 0 || nSize > static_cast<size_t>(-1) - OXMem::HEADER)
        return nullptr;
    char* p = static_cast<char*>(malloc(nSize + OXMem::HEADER));
    if (!p)
        return nullptr;
    *reinterpret_cast<OXArenaChunk**>(p) = nullptr;
    return p + OXMem::HEADER;
}

void OXMemFree(void* p)
{
    if (!p)
        return;
    char* pBlock = static_cast<char*>(p) - OXMem::HEADER;
    OXArenaChunk* pChunk = *reinterpret_cast<OXArenaChunk**>(pBlock);
    if (!pChunk) {
        free(pBlock);
        return;
    }
    // The balance reaches 0 only after the arena let go of the chunk: this was its last block.
    if (pChunk->nBalance.fetch_sub(1, std::memory_order_acq_rel) == 1)
        FreeChunk(pChunk);
}

void OXMemFreeBare(void* p)
{
    if (!p)
        return;
    const uintptr_t nChunk = reinterpret_cast<uintptr_t>(p) & ~(OXMem::CHUNK_SIZE - 1);
    OXArenaChunk* pChunk = reinterpret_cast<OXArenaChunk*>(nChunk);
    if (pChunk->nBalance.fetch_sub(1, std::memory_order_acq_rel) == 1)
        FreeChunk(pChunk);
}

void* OXMemAllocFor(const void* pHome, size_t nSize)
{
    COXMarkupArena* pArena = OXArenaOfHome(pHome);
    if (pArena) {
        if (pArena->IsThisThreads())
            return pArena->Alloc(nSize);
        // Another thread's arena is not ours to cut from, and its tree can no longer go at once.
        pArena->MarkDirty();
    }
    return OXMemAlloc(nSize);
}

COXMarkupArena* OXMemSetReading(COXMarkupArena* pArena)
{
    COXMarkupArena* pPrevious = t_pReading;
    t_pReading = pArena;
    t_pJustMade = nullptr;
    return pPrevious;
}
