#pragma once

#include "core/met/MetFormulas.h"

namespace veyra::skewt {

/// The formulas of the diagram: those of the core, but with potential temperature by the exponent
/// 0.28537338 in place of 2/7. The same units.
class SkewTMetFormulas : public MetFormulas {
public:
    [[nodiscard]] static double theta_dry(double t, double p) { return theta_dry_taylor_series(t, p); }

    [[nodiscard]] static double theta_e(double t, double td, double p)
    {
        return equivalentTheta(theta_dry, t, td, p);
    }

    [[nodiscard]] static double t_sat(double thetaE, double p)
    {
        return saturatedAdiabat(theta_dry, thetaE, p);
    }

    /// From a dew point, where the core's takes a humidity; 0 when `td` exceeds `t`.
    [[nodiscard]] static double lcl_pres(double t, double td, double p)
    {
        return td > t ? 0 : condensationPressure(theta_dry(t, p), w_sat(td, p), p);
    }
};

} // namespace veyra::skewt
