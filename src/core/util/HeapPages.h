#pragma once

namespace veyra {

/// Gives every block of 1 MiB or more pages of its own, which go back to the system when it is freed, and
/// gives back the top of the heap once 128 KiB of it are free. Otherwise the allocator raises both bounds to
/// the largest block freed so far (the text of the input, as a rule), and the long series of a sounding then
/// leave room in the heap that is kept for good: the peak would lie a tenth above what the program holds at
/// once. Every block mapped apart costs its pages anew, each a fault, when it is first written: at 512 KiB
/// the series of 32,000 to 65,000 records went that way too, and the whole job of a 48,000-record flight
/// took a twentieth longer. Called first in `main`.
void mapLargeBlocksApart();

} // namespace veyra
