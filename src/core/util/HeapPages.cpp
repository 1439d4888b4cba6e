#include "core/util/HeapPages.h"

#include <malloc.h>

namespace veyra {

void mapLargeBlocksApart()
{
    // Setting the bound also fixes it, and the bound below which the top of the heap is given back.
    constexpr int largeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
}

} // namespace veyra
