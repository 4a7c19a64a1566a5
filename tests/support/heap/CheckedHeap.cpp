// Linked into every DLL and program of the checked build. There is no AddressSanitizer for this target and Wine's heap
// leaves freed memory as it was, so freed blocks are overwritten here: a use after free then fails loudly.

#include "CheckedHeap.h"

#include <malloc.h>

#include <atomic>
#include <cstring>
#include <new>

namespace {

constexpr int kFreedByte = 0xDD;

// Called through a volatile pointer, or the compiler drops the stores to memory that is about to be freed.
void* (*const volatile fill)(void*, int, std::size_t) = std::memset;

std::atomic<std::size_t> allocations;

} // namespace

std::size_t tavdex::test::allocationCount()
{
    return allocations;
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* block = malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    if (block)
        fill(block, kFreedByte, _msize(block));
    free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    operator delete(block);
}
