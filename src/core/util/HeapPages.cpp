#include "core/util/HeapPages.h"

#include <malloc.h>

namespace veyra {

void mapLargeBlocksApart()
{
    // Setting a bound fixes it, and the other at its default.
    constexpr int largeBlock = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
}

} // namespace veyra
