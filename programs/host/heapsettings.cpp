#include "heapsettings.h"

#include <cstdlib> // says whether this is the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Above the largest camera image, which is then always taken from the heap.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
// The free memory at the heap's top that stays in the process: a few inspections' worth.
constexpr int kKeptFreeMemory = 128 * 1024 * 1024;

} // namespace

void keepFreedImageMemory()
{
#if defined(__GLIBC__)
    ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    ::mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
#endif
}
