#pragma once

#include "core/util/Missing.h"

#include <vector>

namespace veyra {

class Levels;
struct Profile;
class TempDecode;

namespace bufr {

/// One level of a BUFR message. Every quantity is finite or missing; the units are those of `Profile`.
struct Sample {
    double time = missingValue;
    double pres = missingValue;
    double tdry = missingValue;
    double rh = missingValue;
    double dp = missingValue; ///< °C, as a message gave it; else it comes from rh
    double wspd = missingValue;
    double wdir = missingValue;
    double lat = missingValue;
    double lon = missingValue;
    double alt = missingValue;
    unsigned flags = 0; ///< flag table 0 08 042, extended vertical sounding significance
};

/// The rows of the profile in their order: averaged over whole seconds when `resample`, with the message
/// levels (if any) and a drop's release point as flagged samples, and without those that hold nothing.
[[nodiscard]] std::vector<Sample> prepareSamples(const Profile& profile, const Levels* levels, bool ascending,
                                                 bool resample);

/// The levels of a decoded message, which have no times: one sample for each pressure, highest pressure
/// first for an ascent and last for a descent, so that the message runs from the surface up either way.
[[nodiscard]] std::vector<Sample> messageSamples(const TempDecode& message, bool ascending);

} // namespace bufr
} // namespace veyra
