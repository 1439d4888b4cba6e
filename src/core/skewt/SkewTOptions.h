#pragma once

#include "core/config/ConfigSet.h"
#include "core/skewt/Limits.h"

namespace veyra::skewt {

/// What a configuration says about skew-T pictures.
struct SkewTOptions {
    explicit SkewTOptions(const ConfigSet& config)
        : width(config.intValue("PlotPixelsX")), height(config.intValue("PlotPixelsY")),
          barbs(config.intValue("NumberSkewTWinds")), limits{config.value("SkewTtmin"),
                                                             config.value("SkewTtmax"),
                                                             config.value("SkewTpmin"),
                                                             config.value("SkewTpmax")}
    {
    }

    int width;  ///< pixels
    int height; ///< pixels
    int barbs;
    Limits limits;

    bool operator==(const SkewTOptions&) const = default;
};

} // namespace veyra::skewt
