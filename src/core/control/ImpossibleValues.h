#pragma once

#include "core/readers/Record.h"

#include <span>
#include <string>
#include <vector>

namespace veyra {

class Series;

struct BoundedSeries {
    Series* series;    ///< null when there is none
    Quantity quantity; ///< whose range the readers hold a file to
};

/// Takes every value of the series that lies beyond what its quantity can be as missing, and says what it
/// took, a sentence for each series.
std::vector<std::string> takeImpossibleAsMissing(std::span<const BoundedSeries> table);

} // namespace veyra
