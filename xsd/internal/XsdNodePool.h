#pragma once
// The memory of the element tree's atoms and values. A JPK file holds
// millions of both, each a few dozen bytes: they come from slabs of equal
// chunks (one slab list per size, in steps of 8 bytes) rather than from the
// general heap, which adds a header to every allocation and slows down under
// millions of them. A slab goes back to the heap as soon as its last chunk is
// released, so a closed document leaves nothing behind.
//
// Larger objects go to the general heap. A lock guards the slabs, so atoms
// and values may be made and deleted on any thread. Under the address
// sanitizer every object comes from the general heap, so that it keeps
// finding use after free in the tree.
#include <cstddef>

namespace XsdNodePool {

void* Allocate(std::size_t size);
// `size` is the one given to Allocate (the deleted object's full size).
void Release(void* chunk, std::size_t size);

// Chunks handed out and not yet released (for tests).
std::size_t LiveChunks();

} // namespace XsdNodePool
