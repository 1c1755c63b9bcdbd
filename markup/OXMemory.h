// Allocator of the markup subsystem's many small blocks (nodes, texts, lists).
#ifndef OXMEMORY_H
#define OXMEMORY_H

#include <stddef.h>

// Null when memory is lacking. A block is freed with the size it was asked with.
void* OXMemAlloc(size_t nSize);
void OXMemFree(void* p, size_t nSize);

#endif
