// Memory of the markup subsystem's many small blocks (nodes, texts, lists).
//
// A block carries one word before it: null for a block of the heap, else the chunk of the tree
// arena it was cut from. The reader's own blocks (its nodes, their texts and lists) carry none:
// their owners know them as such and find the chunk by its alignment. A tree read by a parser
// lives in that parser's arena: blocks are cut from chunks in order and never reused, a freed
// block only counts down its chunk, and the arena gives its chunks back when the tree goes. When
// nothing of the tree left it, that is one step; otherwise a chunk still holding a live block is
// let go of and returned by whoever frees its last block, on whatever thread.
#ifndef OXMEMORY_H
#define OXMEMORY_H

#include <atomic>
#include <stddef.h>
#include <stdint.h>

class COXMarkupArena;

#if defined(__GNUC__)
#define OX_ASSUME(x) (__builtin_expect(!(x), 0) ? __builtin_unreachable() : (void)0)
#elif defined(_MSC_VER)
#define OX_ASSUME(x) __assume(x)
#else
#define OX_ASSUME(x) ((void)0)
#endif

struct OXArenaChunk {
    std::atomic<COXMarkupArena*> pArena;  // null once the arena let go of the chunk
    OXArenaChunk* pNext;
    long nTaken;                 // blocks cut; the current chunk's wait in the arena's count
    std::atomic<long> nBalance;  // less one per freed block; plus nTaken when let go of
    bool bAligned;               // a chunk at CHUNK_SIZE alignment, at most CHUNK_SIZE long
};

namespace OXMem {
const size_t HEADER = sizeof(void*);
const size_t CHUNK_SIZE = 64 * 1024;
// Blocks larger than this get a chunk of their own.
const size_t BIG_BLOCK = 2048;

inline size_t Round(size_t n)
{
    return (n + HEADER - 1) & ~(HEADER - 1);
}
}  // namespace OXMem

class COXMarkupArena {
public:
    COXMarkupArena();
    ~COXMarkupArena();

    // Null when memory is lacking. Only the arena's own thread calls it.
    void* Alloc(size_t nSize)
    {
        // A size at the top of the range wraps when rounded: the slow step refuses it.
        const size_t nBlock = OXMem::Round(nSize + OXMem::HEADER);
        if (nBlock < nSize || nBlock > static_cast<size_t>(m_pEnd - m_pNext))
            return AllocSlow(nSize);
        char* p = m_pNext;
        m_pNext += nBlock;
        ++m_nTaken;
        *reinterpret_cast<OXArenaChunk**>(p) = m_pCurrent;
        return p + OXMem::HEADER;
    }

    // A block without the word before it, from a chunk at its own alignment; nSize is at most
    // twice OXMem::BIG_BLOCK. Freed with OXMemFreeBare, as nBlocks blocks (a node and its text
    // cut in one step), each freed on its own.
    void* AllocBare(size_t nSize, long nBlocks = 1)
    {
        const size_t nBlock = OXMem::Round(nSize);
        // The size is small: the end of the block is compared as an address, with no overflow. A
        // block ends before the chunk's end, so that without a chunk (both ends null) not even
        // an empty one is cut: a block cut here is never null, which spares the callers' test.
        char* p = m_pNext;
        if (reinterpret_cast<uintptr_t>(p) + nBlock >= reinterpret_cast<uintptr_t>(m_pEnd))
            return AllocBareSlow(nSize, nBlocks);
        OX_ASSUME(p != nullptr);
        m_pNext = p + nBlock;
        m_nTaken += nBlocks;
        return p;
    }

    // Gives every chunk back: at once when bAll (the caller knows no block of it is alive),
    // else each chunk as soon as its last block is freed. The arena can be used again.
    void Release(bool bAll);

    // The tree can still be released in one step: every node the host added was one of this
    // arena's own, of the plain node classes, and none left the tree.
    bool IsSimple() const { return m_bSimple.load(std::memory_order_relaxed); }
    void SetSimple(bool bSimple) { m_bSimple.store(bSimple, std::memory_order_relaxed); }
    void MarkDirty() { m_bSimple.store(false, std::memory_order_relaxed); }

    // The element whose children are the arena's tree: it lives outside the arena.
    const void* Root() const { return m_pRoot; }
    void SetRoot(const void* pRoot) { m_pRoot = pRoot; }

    // The thread that may cut blocks from the arena.
    void ClaimForThisThread();
    bool IsThisThreads() const;

private:
    COXMarkupArena(const COXMarkupArena&) = delete;
    void operator=(const COXMarkupArena&) = delete;
    void* AllocSlow(size_t nSize);
    // Out of line, so that the callers' quick step stays a straight line.
    void* AllocBareSlow(size_t nSize, long nBlocks);
    // Cutting goes on in a fresh chunk at its own alignment.
    bool NewChunk();
    // Counts the current chunk's blocks into it.
    void SettleCurrent();

    OXArenaChunk* m_pChunks;
    OXArenaChunk* m_pCurrent;
    char* m_pNext;
    char* m_pEnd;   // of the current chunk
    long m_nTaken;  // blocks cut from the current chunk, not yet counted in it
    std::atomic<bool> m_bSimple;
    const void* m_pRoot;
    const void* m_pThread;
};

// A block of the heap. Null when memory is lacking.
void* OXMemAlloc(size_t nSize);
// Frees a block of either kind; null is ignored.
void OXMemFree(void* p);
// Frees a block of COXMarkupArena::AllocBare; null is ignored.
void OXMemFreeBare(void* p);

// A block for an object that lies inside a node of an arena (a node's text or list): from that
// arena while it holds the tree and belongs to this thread, else from the heap.
void* OXMemAllocFor(const void* pHome, size_t nSize);
inline COXMarkupArena* OXArenaOfHome(const void* pHome)
{
    const uintptr_t nChunk = reinterpret_cast<uintptr_t>(pHome) & ~(OXMem::CHUNK_SIZE - 1);
    return reinterpret_cast<const OXArenaChunk*>(nChunk)->pArena.load(std::memory_order_acquire);
}

// The arena new nodes of this thread come from; returns the one it replaces.
COXMarkupArena* OXMemSetReading(COXMarkupArena* pArena);

namespace OXMem {
// Nodes larger than this (a host's own node class with large members) stay on the heap.
const size_t NODE_MAX = 1024;
extern thread_local COXMarkupArena* t_pReading;
extern thread_local const void* t_pJustMade;
// Set by a node's last destructor for its operator delete: the node has no word before it.
extern thread_local bool t_bBareNode;
}  // namespace OXMem

// Nodes made while a parser reads come from its arena; the constructor then asks whether its
// object is such a node.
inline void* OXMemAllocNode(size_t nSize)
{
    COXMarkupArena* pArena = OXMem::t_pReading;
    if (!pArena || nSize > OXMem::NODE_MAX) {
        OXMem::t_pJustMade = nullptr;
        return OXMemAlloc(nSize);
    }
    void* p = pArena->Alloc(nSize);
    OXMem::t_pJustMade = p;
    return p;
}

inline bool OXMemClaimNode(const void* pObject)
{
    if (!pObject || pObject != OXMem::t_pJustMade)
        return false;
    OXMem::t_pJustMade = nullptr;
    return true;
}

#endif
