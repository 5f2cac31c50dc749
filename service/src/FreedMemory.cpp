/*
 * Sums freed bytes across threads; reaching returnEvery resets the sum and trims glibc's heap.
 */
#include "FreedMemory.h"

#include <atomic>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void FreedMemory::note(size_t bytes)
{
    static std::atomic<size_t> sinceReturn{0};
    if (sinceReturn.fetch_add(bytes) + bytes < returnEvery)
        return;
    sinceReturn.store(0);
    returnNow();
}

void FreedMemory::returnNow()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
