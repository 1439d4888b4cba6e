#pragma once

#include "core/model/PhysicalLimits.h"
#include "core/readers/Record.h"

#include <string>
#include <string_view>

namespace veyra {

/// What a sentence says of one record and of several.
struct RecordPhrases {
    std::string one;  ///< "holds a temperature that ..."
    std::string many; ///< "hold temperatures that ..."
};

/// What the values of a quantity that a reader fills can be, and how warnings name them.
struct PossibleValues {
    Quantity quantity;
    possible::Range range;
    std::string_view one;  ///< "a temperature"
    std::string_view many; ///< "temperatures"
    std::string_view unit; ///< as it follows a number: " °C", "°"

    /// "between -100 and 50 °C"
    [[nodiscard]] std::string between(possible::Range limits) const;
    /// That the records hold a value of it, and what follows: "holds a temperature that ...".
    [[nodiscard]] RecordPhrases held(std::string_view ofOne, std::string_view ofMany) const;
};

/// Of every quantity that a reader fills; the time and those that no reader fills have none.
[[nodiscard]] const PossibleValues* possibleValues(Quantity quantity);

/// A possible value as every step takes it: a longitude counted eastward through the whole circle, as the
/// same meridian within -180 to 180.
[[nodiscard]] double normalised(Quantity quantity, double value);

} // namespace veyra
