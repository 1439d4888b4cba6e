#pragma once

#include "core/qc/SeriesGroup.h"

namespace veyra {

class BuddyCheck {
public:
    /// Removes spikes, and returns their number: samples that, with the trend of the series taken out, are
    /// reached and left in opposite directions at more than `limit` (units per second). For the last sample
    /// the way there is enough; the first always stays.
    static int check(SeriesGroup& group, double limit);
};

} // namespace veyra
