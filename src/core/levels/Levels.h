#pragma once

#include "core/levels/Level.h"
#include "core/util/Missing.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veyra {

class Series;
class StatusAgent;
class Summary;

/// The quality-controlled series that levels are taken from, borrowed while they are computed.
/// The four wind series are sampled together.
struct LevelSeries {
    const Series& pres;
    const Series& tdry;
    const Series& rh;
    const Series& wspd;
    const Series& wdir;
    const Series& u;
    const Series& v;
    const Series& alt;
    const Series& lat;
    const Series& lon;
    const Series& dz;
};

struct LevelSettings {
    int windRate = 2;             ///< wind samples per second
    double tdryLevelDelta = 0;    ///< °C of deviation that make a level significant
    double rhLevelDelta = 0;      ///< %
    double wspdLevelDelta = 0;    ///< knots
    double wspd850LevelDelta = 0; ///< knots, for a dropsonde at pressures of 850 hPa and more
    double wdirLevelDelta = 0;    ///< degrees
    bool ascending = true;
    double ptuWindTimeDiff = 0;   ///< s by which the PTU observations lead the wind observations
    double tropSmoothWL = 0;      ///< s, smoothing of the temperature for the tropopause search
    double sfcAlt = missingValue; ///< m
    /// False for a drop whose data end in mid-air: no surface pressure is extrapolated under it, and its
    /// lowest position is no splash.
    bool reachedSurface = true;
};

/// The levels that a TEMP or TEMP DROP message reports. A value: it refers to nothing once it is built.
class Levels {
public:
    struct Position {
        double lat; ///< degrees north
        double lon; ///< degrees east
    };

    /// Two fields of the levels as points of a graph, each with its label.
    struct Points {
        std::vector<std::pair<double, double>> xy;
        std::vector<std::string> labels;
    };

    Levels() = default;
    /// Computes every level; none when there is no pressure. Each step is announced to `status`, and
    /// `summary` receives the notes on a dropsonde's surface wind.
    Levels(StatusAgent& status, Summary& summary, const LevelSeries& series, const LevelSettings& settings);
    /// Takes levels that were made elsewhere and puts them in message order.
    explicit Levels(std::vector<Level> given, std::optional<Position> highest = std::nullopt);

    /// Sorted by `inMessageOrder` when constructed. Open so that the user's tags can be set.
    std::vector<Level> levels;

    /// The levels of these types with lo <= pressure < hi (hPa), in list order; a level comes once for
    /// every time that its type is named. A level whose pressure field is tagged never comes.
    [[nodiscard]] std::vector<Level> subsetByType(const std::vector<LevelType>& types, double lo, double hi,
                                                  bool includeTagged) const;
    [[nodiscard]] std::vector<Level> subsetByType(LevelType type, double lo, double hi,
                                                  bool includeTagged) const;
    /// All levels of the type, whatever their pressures and tags.
    [[nodiscard]] std::vector<Level> subsetByType(LevelType type) const;

    /// The levels that have a pressure, the lowest pressure first. Tagged levels are among them.
    [[nodiscard]] std::vector<Level> sortByPres() const;

    /// Inserts into `out`, at its time, `field` of every level of `subsetByType` that has both.
    void dataFromLevels(const std::vector<LevelType>& types, double lo, double hi, bool includeTagged,
                        Series& out, LevelFieldId field) const;

    /// The levels that have both fields, labelled like "Tropopause at 212.4 mb".
    [[nodiscard]] Points dataFor2Fields(LevelFieldId x, LevelFieldId y, bool includeTagged) const;

    /// Whether a level that the user has not excluded holds what the sonde measured: a pressure with a
    /// temperature, humidity, wind or height, other than the launch observation's.
    [[nodiscard]] bool holdsSondeData() const;

    /// The position at the highest point of the sounding that has one.
    [[nodiscard]] std::optional<Position> highestPos() const { return _highestPos; }

    /// Time, pressure, temperature, humidity, wind and altitude of a level in columns, then its type.
    [[nodiscard]] std::string levelString(int index) const;
    /// The titles of those columns; empty when there are no levels.
    [[nodiscard]] std::string header() const;

private:
    std::optional<Position> _highestPos;
};

} // namespace veyra
