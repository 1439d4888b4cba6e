#pragma once

namespace veyra {

/// Gives every block of 512 KiB or more pages of its own, which go back to the system when it is freed, and
/// gives back the top of the heap once 128 KiB of it are free. Otherwise the allocator raises both bounds to
/// the largest block freed so far (the text of the input, as a rule), and the long series of a sounding then
/// leave room in the heap that is kept for good: the peak would lie a tenth above what the program holds at
/// once. Mapping smaller blocks apart as well would cost a good deal of time. Called first in `main`.
void mapLargeBlocksApart();

} // namespace veyra
