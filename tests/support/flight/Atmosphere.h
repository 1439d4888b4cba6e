#pragma once

// A tropical maritime atmosphere in closed form, the same everywhere and at all times. It shares no
// formula with the core, so that it can judge the core's results.
namespace veyra::test {

/// Geopotential heights (m) of the features, and of the ends of the model.
inline constexpr double inversionHeight = 2100;
inline constexpr double jetHeight = 11000;
inline constexpr double tropopauseHeight = 16300;
inline constexpr double lowestHeight = -500;
inline constexpr double highestHeight = 40000;

inline constexpr double seaLevelPressure = 1012.0; ///< hPa

struct Air {
    double height = 0;   ///< geopotential, m
    double pres = 0;     ///< hPa
    double tdry = 0;     ///< °C
    double rh = 0;       ///< % over water
    double dewPoint = 0; ///< °C
    double density = 0;  ///< kg/m³
    double wspd = 0;     ///< m/s
    double wdir = 0;     ///< where the wind comes from, 0 to 360 degrees
    double u = 0;        ///< towards the east, m/s
    double v = 0;        ///< towards the north, m/s
};

/// Beyond the ends of the model, both give the air at that end.
[[nodiscard]] Air airAtHeight(double height);
[[nodiscard]] Air airAtPressure(double pres);

/// Dew point (°C) of a temperature (°C) and a humidity (%), by the Magnus formula.
[[nodiscard]] double dewPointOf(double tdry, double rh);

struct Wind {
    double u = 0;
    double v = 0;

    [[nodiscard]] static Wind from(double speed, double direction);
    [[nodiscard]] double speed() const;
    [[nodiscard]] double direction() const;
};

} // namespace veyra::test
