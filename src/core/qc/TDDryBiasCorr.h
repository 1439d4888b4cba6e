#pragma once

#include "core/model/Series.h"

namespace veyra {

/// The humidity (%) that an RS92-family sensor should have read at a temperature (°C). At most 100, but
/// it can be negative.
[[nodiscard]] double biasCorrect(double rh, double tdry);

/// The temperature-dependent dry bias of that sensor. Keep protects no sample here.
class TDDryBiasCorr {
public:
    /// Corrects what the sonde measured, and returns the number of samples removed: those that come out
    /// below 1 %, which are flagged in `rawRh`, and those without a temperature within `maxGap` seconds.
    static int correct(Series& rh, Series& rawRh, const Series& tdry, double maxGap);

    /// Removes and flags the 0.1 % that a data system which has made the correction writes for anything
    /// below 1 %. Returns their number.
    static int markDryBiasAtt(Series& rh, Series& rawRh);
};

} // namespace veyra
