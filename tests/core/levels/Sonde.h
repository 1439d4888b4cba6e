#pragma once

#include "core/levels/Levels.h"
#include "core/model/Series.h"
#include "core/model/Summary.h"

#include <functional>
#include <vector>

namespace veyra::test {

/// The dry ICAO standard atmosphere up to 20 km: hPa and °C at a height in m, and back.
[[nodiscard]] double standardPres(double height);
[[nodiscard]] double standardTdry(double height);
[[nodiscard]] double standardHeight(double pres);

/// Clean series of a flight through the standard atmosphere, with 1 % humidity and a west wind of 10 m/s.
/// It moves 5 m between samples, which are 1 s apart going up and 0.5 s going down, and its lowest sample
/// is the surface.
struct Sonde {
    using OfHeight = std::function<double(double)>;

    Sonde(double fromHeight, double toHeight);

    /// Gives every sample of the series a new value.
    void shape(Series& series, const OfHeight& value) const;
    void shapeWind(const OfHeight& speed, const OfHeight& direction);
    /// Removes the samples strictly between two heights.
    void cut(Series& series, double low, double high) const;
    void cutWind(double low, double high);

    [[nodiscard]] double heightAt(double time) const { return _start + _rate * time; }
    [[nodiscard]] Levels levels();
    [[nodiscard]] std::vector<Level> levels(LevelType type) { return levels().subsetByType(type); }
    [[nodiscard]] LevelSeries series() const { return {pres, tdry, rh, wspd, wdir, u, v, alt, lat, lon, dz}; }

    Series pres, tdry, rh, wspd, wdir, u, v, alt, lat, lon, dz;
    LevelSettings settings;
    Summary summary;

private:
    double _start;
    double _rate;
};

/// Missing when the level has no such field.
[[nodiscard]] double field(const Level& level, LevelFieldId id);
[[nodiscard]] std::vector<double> fields(const std::vector<Level>& levels, LevelFieldId id);

/// 1 at `centre`, falling in a straight line to 0 at `halfWidth` to either side.
[[nodiscard]] double peak(double x, double centre, double halfWidth);

} // namespace veyra::test
