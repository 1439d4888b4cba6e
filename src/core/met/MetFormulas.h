#pragma once

namespace veyra {

/// Moist thermodynamics. Temperatures in K, pressures and vapour pressures in hPa, relative humidities
/// in %, mixing ratios in g/kg. The iterations give up after a bounded number of passes. Saturation is
/// over water, by the one `saturationVapourPressure` of Thermo.h.
class MetFormulas {
public:
    /// Saturation mixing ratio.
    [[nodiscard]] static double w_sat(double t, double p);
    /// Mixing ratio at a relative humidity.
    [[nodiscard]] static double w_sat(double t, double rh, double p);
    /// Temperature at which `w` saturates the air.
    [[nodiscard]] static double t_mr(double p, double w);

    /// Potential temperature, with the exponent 2/7.
    [[nodiscard]] static double theta_dry(double t, double p);
    /// Potential temperature with the exponent 0.28537338, by polynomials below the 125 hPa level.
    [[nodiscard]] static double theta_dry_taylor_series(double t, double p);
    /// Temperature on a dry adiabat, with the exponent 287/1005.7.
    [[nodiscard]] static double theta_to_t(double theta, double p);

    /// Temperature of the lifting condensation level, after Bolton (1980); 0 when `td` exceeds `t`.
    [[nodiscard]] static double lcl_temp(double t, double td);
    /// Pressure of the lifting condensation level.
    [[nodiscard]] static double lcl_pres(double t, double rh, double p);

    /// Equivalent potential temperature, after Bolton (1980). A dew point above `t` counts as `t`.
    [[nodiscard]] static double theta_e(double t, double td, double p);
    /// Temperature on a saturated adiabat.
    [[nodiscard]] static double t_sat(double thetaE, double p);

    /// Virtual temperature.
    [[nodiscard]] static double t_v(double t, double p, double e);
    /// Wet-bulb temperature, by the psychrometric equation.
    [[nodiscard]] static double t_wet(double t, double p, double rh);

    [[nodiscard]] static constexpr double square(double x) { return x * x; }
    [[nodiscard]] static double ten_to_the(double x);

protected:
    /// The parcel formulas, for a given definition of potential temperature.
    using Theta = double (*)(double t, double p);
    [[nodiscard]] static double equivalentTheta(Theta theta, double t, double td, double p);
    [[nodiscard]] static double saturatedAdiabat(Theta theta, double thetaE, double p);
    /// Where the dry adiabat `theta` meets the mixing ratio `w`, searched from `p`.
    [[nodiscard]] static double condensationPressure(double theta, double w, double p);
};

} // namespace veyra
