#pragma once

#include "core/levels/Levels.h"
#include "core/met/Wind.h"
#include "core/model/Series.h"

#include <optional>
#include <vector>

namespace veyra {

/// The computation behind `Levels`, for use in this folder only. Each step appends levels and may read
/// those of the steps before it. Data that cannot be interpolated mean fewer levels or fewer fields.
class LevelFinder {
public:
    /// `series.pres` must not be empty.
    LevelFinder(Summary& summary, const LevelSeries& series, const LevelSettings& settings);

    [[nodiscard]] Levels makeLevels(StatusAgent& status) &&;

private:
    /// Seconds between two samples beyond which nothing is interpolated and a layer counts as missing.
    static constexpr double maxGap = 60;
    /// Stands in for a humidity (%) that a thickness needs and the sonde did not give.
    static constexpr double assumedRH = 70;

    enum class End { Highest, Lowest };
    enum class LevelsGDLtype { GDLscalar = 0, GDLwindDirection = 1 };

    struct Sample {
        double time;
        double pres;
        double value;
    };

    // LevelFinder.cpp
    void add(Level level);
    /// A level with the temperature and the humidity of its time.
    [[nodiscard]] Level thermoLevel(LevelType type, double time, double pres) const;
    /// Adds a level for a sample of u, if there is one and v is known at its time.
    void addWindLevel(LevelType type, std::optional<Sample> u);
    [[nodiscard]] static std::optional<double> at(const Series& series, double time);
    [[nodiscard]] std::optional<WindComponents> windAt(double time, double gap = maxGap) const;
    /// Interpolated the short way round.
    [[nodiscard]] std::optional<double> longitudeAt(double time) const;
    /// Sets the components, the speed and the direction, if there is a wind.
    static void setWind(Level& level, std::optional<WindComponents> wind);
    /// The sample nearest to that end of the profile that has a pressure.
    [[nodiscard]] std::optional<Sample> highest(const Series& series, End end) const;
    /// Likewise, where `partner` has a value too.
    [[nodiscard]] std::optional<Sample> highestPair(const Series& series, const Series& partner,
                                                    End end) const;
    /// Gives every level of the type the value that the series has at its time.
    void addField(LevelType type, const Series& series, LevelFieldId field);
    /// Metres by which the wind observed at a time lies above the altitude observed then.
    [[nodiscard]] double windHeightOffset(double time) const;

    // EndLevels.cpp
    void surfaceThermo();
    void setSurfacePosition(Level& level, double time) const;
    [[nodiscard]] std::optional<double> extrapSfcPres() const;
    [[nodiscard]] std::optional<double> extrapTdry(double presFrom, double tdryFrom, double presTo) const;
    void surfaceWinds();
    void surfaceWindsUp();
    void surfaceWindsDrop();
    [[nodiscard]] std::optional<Level> findSurfaceWind() const;
    void lastWindAltitude();
    void lowestThermo() { endThermo(End::Lowest, LevelType::LowermostThermo); }
    void highestThermo() { endThermo(End::Highest, LevelType::UppermostThermo); }
    void lowestW() { endWinds(End::Lowest, LevelType::LowermostWinds); }
    void highestW() { endWinds(End::Highest, LevelType::UppermostWinds); }
    void endThermo(End end, LevelType type);
    void endWinds(End end, LevelType type);

    // StandardLevels.cpp
    void standard();
    void extrapolate1000mb();
    void addFlightLevelWind();
    void fillMissingStandards();
    void basePressure();
    void extrapMandGA();
    void extrapolateAltitude(int presIndex, double presTo);

    // LayerLevels.cpp
    void missingTdry();
    void missingRH();
    void missing(const Series& series, LevelFieldId field, LevelType topType, LevelType bottomType);
    void inversion();

    // SignificantLevels.cpp
    void GDLThermo();
    void GDLWinds();
    void GDLWindSpeed(double thresholdKnots);
    void GDLWindSpeedWithout(bool (*isSetAside)(double pres), double thresholdKnots);
    void gdlWspd850mb();
    /// With `GDLwindDirection`, `series` is the u component.
    void GDLoneSeries(const Series& series, LevelType type, LevelFieldId field, double threshold,
                      LevelsGDLtype kind = LevelsGDLtype::GDLscalar);

    // UpperLevels.cpp
    void tropopause();
    void maxWind();
    void maxWind(bool (*inLayer)(double pres));
    [[nodiscard]] std::optional<int> fastestWind(bool (*inLayer)(double pres)) const;
    void windShear(LevelType type, double alt);
    [[nodiscard]] std::optional<Sample> mb110(const Series& series) const;
    void mb110T();
    void mb110W();

    // RemarkLevels.cpp
    void make62626();
    void meanBoundaryLayerWind(const Series& u, const Series& v);
    void deepLayerMeanWind(const Series& u, const Series& v);
    void wl150(const Series& u, const Series& v);
    void location(End end, LevelType type);

    Summary& _summary;
    LevelSeries _series;
    LevelSettings _settings;
    /// Of the first pressure sample that is flagged as the surface.
    std::optional<double> _surfaceTime;
    /// In the order of their making.
    Levels _found;
};

} // namespace veyra
