#pragma once

#include "core/util/Missing.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>

namespace veyra {

/// What an input file can report. A reader has one raw series of each.
enum class Quantity {
    Time,   ///< s
    Pres,   ///< hPa
    Tdry,   ///< °C
    Rh0,    ///< %, the humidity that the sonde reports as its own
    Rh1,    ///< %, sensor 1
    Rh2,    ///< %, sensor 2
    Wdir,   ///< degrees
    Wspd,   ///< m/s
    Dz,     ///< vertical velocity, m/s
    Lon,    ///< degrees east
    Lat,    ///< degrees north
    Alt,    ///< geopotential altitude, m
    GpsAlt, ///< m
    Sats,   ///< number of GPS satellites
    Dp,     ///< dew point, °C
    Mr,     ///< mixing ratio
    Vt,     ///< virtual temperature
    Ptemp,  ///< potential temperature
    We,     ///< wind error (GPS speed accuracy), m/s
    W,      ///< vertical wind of the air, m/s: what a processed drop's file may carry
};

inline constexpr std::size_t quantityCount = static_cast<std::size_t>(Quantity::W) + 1;

/// One row of an input file: a value of every quantity, missing until it is set.
class Record {
public:
    Record() { _values.fill(missingValue); }

    double& operator[](Quantity quantity) { return _values[static_cast<std::size_t>(quantity)]; }
    double operator[](Quantity quantity) const { return _values[static_cast<std::size_t>(quantity)]; }

    [[nodiscard]] double time() const { return (*this)[Quantity::Time]; }
    /// Whether every value is missing.
    [[nodiscard]] bool isEmpty() const { return std::ranges::all_of(_values, isMissing); }

    /// The line of the input that it was read from, counting from 1; 0 where the reader does not say.
    int line = 0;
    /// Those of its quantities for which a field held something other than a number, or nothing where the
    /// format writes one; the reader names the line.
    std::bitset<quantityCount> unreadable;

private:
    std::array<double, quantityCount> _values;
};

} // namespace veyra
