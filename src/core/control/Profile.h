#pragma once

#include "core/util/Missing.h"

#include <cstddef>
#include <vector>

namespace veyra {

class EditorControl;

/// A sounding as a table: its series merged on the union of their times, the earliest row first, with
/// `missingValue` where a series has no sample. It is what the product writers and the skew-T take.
///
/// A column holds one value for each row, or none at all when the table lacks that quantity; those that
/// can be absent say so.
struct Profile {
    using Column = std::vector<double>;

    Column time;   ///< s since launch
    Column pres;   ///< hPa
    Column tdry;   ///< °C
    Column rh;     ///< %
    Column wspd;   ///< m/s
    Column wdir;   ///< degrees
    Column u;      ///< m/s
    Column v;      ///< m/s
    Column w;      ///< m/s, vertical wind; absent from raw data
    Column lat;    ///< degrees north
    Column lon;    ///< degrees east
    Column alt;    ///< m, geopotential; absent from raw data, where the Dresk format takes `gpsAlt` for it
    Column gpsAlt; ///< m
    Column dz;     ///< m/s, ascent rate
    Column sats;   ///< number of GPS satellites; absent from raw data

    // What the input file itself gave. Each is absent from the QC table when the file had none.
    Column dp;    ///< °C, dew point
    Column mr;    ///< g/kg, mixing ratio
    Column vt;    ///< K, virtual temperature
    Column ptemp; ///< K, potential temperature

    /// The first row holds the launch observation, not a record of the sonde.
    bool firstDataIsPrelaunch = false;

    /// The QC series, with the altitudes and the positions that the options select. No rows before QC.
    /// The controller has taken as missing what lies beyond what any sounding can have.
    [[nodiscard]] static Profile fromQC(const EditorControl& control);
    /// The raw series of a valid sounding.
    [[nodiscard]] static Profile fromRaw(const EditorControl& control);

    [[nodiscard]] std::size_t nRows() const { return time.size(); }

    /// Missing in every row of an absent column.
    [[nodiscard]] static double at(const Column& column, std::size_t row)
    {
        return row < column.size() ? column[row] : missingValue;
    }

    /// Computed from `tdry` and `rh`, in °C; missing where it would lie beyond what a dew point can be.
    [[nodiscard]] Column dewPoints() const;
    /// The dew points, with those beyond what a dew point can be missing.
    [[nodiscard]] static Column possibleDewPoints(Column dewPoints);
};

} // namespace veyra
