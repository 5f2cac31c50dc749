#pragma once

#include <cstddef>

// Gives memory freed in bulk back to the system. The service keeps freed memory for its next
// answers (see main), which is right while answers are replaced by ones of the same size, but
// once the kept answers make room for others (the cache's budget is spent, a pass of cache-busting
// queries) the freed megabytes would stay in the process for good: after every so many bytes
// freed that way, the allocator's free memory is returned.
class FreedMemory
{
public:
    static void note(size_t bytes);
    // Returns the allocator's free memory to the system now.
    static void returnNow();
    // Bytes freed between two returns to the system.
    static constexpr size_t returnEvery = 64 * 1024 * 1024;
};
