#pragma once

namespace veyra {

/// Gives every block of 128 KiB or more pages of its own, which go back to the system when it is freed.
/// Otherwise the allocator raises that bound to the largest block freed so far (the text of the input, as a
/// rule), and the long series of a sounding then leave holes in the heap that are kept for good: its peak
/// would lie a tenth or more above what the program ever holds at once. Called first in `main`.
void mapLargeBlocksApart();

} // namespace veyra
