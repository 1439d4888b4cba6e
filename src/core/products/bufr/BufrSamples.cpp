#include "core/products/bufr/BufrSamples.h"

#include "core/control/Profile.h"
#include "core/levels/Levels.h"
#include "core/met/Earth.h"
#include "core/met/Wind.h"
#include "core/tempdecode/TempDecode.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <tuple>

namespace veyra::bufr {

namespace {

constexpr int launchTime = -1;

struct Quantity {
    double Sample::*value;
    Profile::Column Profile::*column;
    LevelFieldId field;
};

constexpr Quantity quantities[] = {
    {&Sample::pres, &Profile::pres, LevelFieldId::Pres},
    {&Sample::tdry, &Profile::tdry, LevelFieldId::Tdry},
    {&Sample::rh, &Profile::rh, LevelFieldId::RH},
    {&Sample::wspd, &Profile::wspd, LevelFieldId::Wspd},
    {&Sample::wdir, &Profile::wdir, LevelFieldId::Wdir},
    {&Sample::lat, &Profile::lat, LevelFieldId::Latitude},
    {&Sample::lon, &Profile::lon, LevelFieldId::Longitude},
    {&Sample::alt, &Profile::alt, LevelFieldId::Alt},
};

std::vector<Sample> samplesOf(const Profile& profile)
{
    const auto finite = [](double value) { return std::isfinite(value) ? value : missingValue; };
    std::vector<Sample> samples(profile.nRows());
    for (std::size_t row = 0; row < samples.size(); ++row) {
        samples[row].time = finite(profile.time[row]);
        for (const Quantity& quantity : quantities)
            samples[row].*quantity.value = finite(Profile::at(profile.*quantity.column, row));
    }
    return samples;
}

using Bin = std::span<const Sample>;

class Mean {
public:
    void add(double value)
    {
        _sum += value;
        ++_count;
    }
    [[nodiscard]] double value() const { return _count > 0 ? _sum / _count : missingValue; }

private:
    double _sum = 0;
    int _count = 0;
};

double average_values(Bin bin, double Sample::*quantity)
{
    Mean mean;
    for (const Sample& sample : bin)
        if (!isMissing(sample.*quantity))
            mean.add(sample.*quantity);
    return mean.value();
}

/// On the short way round, for a sonde that crosses 180 degrees.
double averageLongitude(Bin bin)
{
    const auto first = std::ranges::find_if_not(bin, isMissing, &Sample::lon);
    if (first == bin.end())
        return missingValue;
    Mean offset;
    for (const Sample& sample : bin)
        if (!isMissing(sample.lon))
            offset.add(wrapLongitude(sample.lon - first->lon));
    return wrapLongitude(first->lon + offset.value());
}

/// By components.
Wind average_wind(Bin bin)
{
    constexpr double radiansPerDegree = 3.14159265 / 180;
    Mean east;
    Mean north;
    for (const Sample& sample : bin) {
        if (isMissing(sample.wspd) || isMissing(sample.wdir))
            continue;
        east.add(-sample.wspd * std::sin(sample.wdir * radiansPerDegree));
        north.add(-sample.wspd * std::cos(sample.wdir * radiansPerDegree));
    }
    const double u = east.value();
    const double v = north.value();
    if (isMissing(u) || isMissing(v))
        return {missingValue, missingValue};
    const double direction = std::atan2(-u, -v) / radiansPerDegree;
    return {std::sqrt(u * u + v * v), direction < 0 ? direction + 360 : direction};
}

Sample average(Bin bin, int second)
{
    const Wind wind = average_wind(bin);
    return {.time = static_cast<double>(second),
            .pres = average_values(bin, &Sample::pres),
            .tdry = average_values(bin, &Sample::tdry),
            .rh = average_values(bin, &Sample::rh),
            .wspd = wind.speed,
            .wdir = wind.direction,
            .lat = average_values(bin, &Sample::lat),
            .lon = averageLongitude(bin),
            .alt = average_values(bin, &Sample::alt)};
}

/// The first bin is that of the launch, even when it is empty. A sample without a time stays with the one
/// before it.
std::vector<Sample> resample_data(const std::vector<Sample>& samples)
{
    std::vector<Sample> bins;
    int second = launchTime;
    auto first = samples.begin();
    for (auto sample = first; sample != samples.end(); ++sample) {
        if (const int key = clampedInt(sample->time); key > second) {
            bins.push_back(average({first, sample}, second));
            first = sample;
            second = key;
        }
    }
    bins.push_back(average({first, samples.end()}, second));
    return bins;
}

/// Bit 1 is the most significant of the eighteen.
constexpr unsigned set_flag(int bit)
{
    return 1U << (18 - bit);
}

/// "Level determined by regional decision" marks where a dropsonde left the aircraft.
constexpr unsigned releaseFlag = set_flag(15);

constexpr unsigned surfaceFlag = set_flag(1);
constexpr unsigned significantWindFlag = set_flag(7);

constexpr std::pair<LevelType, unsigned> levelFlags[] = {
    {LevelType::SurfaceThermo, surfaceFlag},
    {LevelType::SurfaceWinds, surfaceFlag},
    {LevelType::Standard, set_flag(2)},
    {LevelType::Tropopause, set_flag(3)},
    {LevelType::MaximumWind, set_flag(4)},
    {LevelType::InversionTop, set_flag(5)},
    {LevelType::InversionBottom, set_flag(5)},
    {LevelType::DoubtfulTemperature, set_flag(5)},
    {LevelType::GDLTemperature, set_flag(5)},
    {LevelType::UppermostThermo, set_flag(5) | set_flag(6)},
    {LevelType::Mb110Temperature, set_flag(5) | set_flag(6)},
    {LevelType::GDLRH, set_flag(6)},
    {LevelType::Mb110Winds, significantWindFlag},
    {LevelType::GDLWindSpeed, significantWindFlag},
    {LevelType::GDLWindDirection, significantWindFlag},
    {LevelType::MissingTdryTop, set_flag(8)},
    {LevelType::MissingTdryBottom, set_flag(9)},
    {LevelType::MissingRHTop, set_flag(10)},
    {LevelType::MissingRHBottom, set_flag(11)},
    {LevelType::UppermostWinds, set_flag(14)},
    {LevelType::Freezing, set_flag(16)},
};

unsigned flagsOf(LevelType type)
{
    for (const auto& [flagged, flags] : levelFlags)
        if (flagged == type)
            return flags;
    return 0;
}

/// A message level as a sample.
struct LevelSample {
    Sample sample;
    /// The surface, and a surface wind above it, hold what was observed there alone: they take no value
    /// from the other samples of their second.
    bool ownValues = false;
};

bool holdsNothing(const Sample& sample)
{
    return std::ranges::all_of(quantities,
                               [&](const Quantity& quantity) { return isMissing(sample.*quantity.value); });
}

/// The time and pressure at which the rows pass `alt`, between the two rows nearest to `time` that enclose
/// it; the pressure by the hypsometric rule, which makes its logarithm linear in height.
std::optional<std::pair<double, double>> passage(std::span<const Sample> rows, double alt, double time)
{
    const auto usable = [](const Sample& row) {
        return !isMissing(row.time) && !isMissing(row.alt) && !isMissing(row.pres) && row.pres > 0;
    };
    std::optional<std::pair<double, double>> found;
    double distance = INFINITY;
    const Sample* previous = nullptr;
    for (const Sample& row : rows) {
        if (!usable(row))
            continue;
        if (previous && (previous->alt - alt) * (row.alt - alt) <= 0 && previous->alt != row.alt) {
            const double share = (alt - previous->alt) / (row.alt - previous->alt);
            const double at = std::lerp(previous->time, row.time, share);
            if (std::abs(at - time) < distance) {
                distance = std::abs(at - time);
                found = {at, std::exp(std::lerp(std::log(previous->pres), std::log(row.pres), share))};
            }
        }
        previous = &row;
    }
    return found;
}

/// A surface wind that the sonde measured above the surface is a wind level at its own height. It does
/// not carry the surface pressure that the message codes it with, but the pressure of its height, and it
/// stands where the sonde passed that height.
void placeAboveSurface(Sample& wind, std::span<const Sample> rows)
{
    wind.flags = significantWindFlag;
    wind.pres = missingValue;
    if (isMissing(wind.alt))
        return;
    if (const auto passed = passage(rows, wind.alt, wind.time))
        std::tie(wind.time, wind.pres) = *passed;
}

Sample sampleOf(const Level& level, double time)
{
    Sample sample{.time = time, .flags = flagsOf(level.levelType())};
    for (const Quantity& quantity : quantities)
        sample.*quantity.value = level.getFieldData(quantity.field).value_or(missingValue);
    return sample;
}

/// The levels that BUFR has a flag for, by time and then by pressure. `rows` are the profile's samples
/// before any averaging.
std::vector<LevelSample> flaggedSamples(const Levels& levels, std::span<const Sample> rows, bool truncate)
{
    const auto surfaces = levels.subsetByType(LevelType::SurfaceThermo);
    const auto surfaceTime =
        surfaces.empty() ? std::nullopt : surfaces.front().getFieldData(LevelFieldId::Time);

    std::vector<LevelSample> samples;
    for (const Level& level : levels.sortByPres()) {
        const auto time = level.getFieldData(LevelFieldId::Time);
        if (!time)
            continue;
        LevelSample placed{sampleOf(level, *time)};
        switch (level.levelType()) {
        case LevelType::SurfaceThermo:
            // The surface pressure stands on its own when the sonde measured nothing else there.
            placed.ownValues = true;
            if (holdsNothing(placed.sample))
                continue;
            break;
        case LevelType::SurfaceWinds:
            placed.ownValues = true;
            if (level.empty())
                continue;
            if (*time != surfaceTime)
                placeAboveSurface(placed.sample, rows);
            break;
        default:
            if (placed.sample.flags == 0 || level.empty())
                continue;
        }
        if (truncate)
            placed.sample.time = std::floor(placed.sample.time);
        samples.push_back(placed);
    }
    std::ranges::stable_sort(samples, {}, [](const LevelSample& level) { return level.sample.time; });
    return samples;
}

/// As the message tells them, in tenths of a hPa.
bool samePressure(const Sample& a, const Sample& b)
{
    return std::round(a.pres * 10) == std::round(b.pres * 10);
}

bool sameKnownPressure(const Sample& a, const Sample& b)
{
    return !isMissing(a.pres) && !isMissing(b.pres) && samePressure(a, b);
}

/// What takes the place of `base`: a sample for each pressure among the levels of its time, lowest first.
std::vector<Sample> overlay(const Sample& base, std::span<const LevelSample> levels)
{
    // The release point is a level itself, and does not lend its flag to another pressure. A level that
    // keeps to its own values joins the base only at the base's pressure, and leaves it standing otherwise.
    const auto joinsBase = [&](const LevelSample& level) {
        return level.ownValues && sameKnownPressure(level.sample, base);
    };
    std::vector<Sample> samples;
    Sample blank = base;
    bool baseTaken = false;
    if ((base.flags != 0 && !isMissing(base.pres)) || std::ranges::any_of(levels, joinsBase)) {
        samples.push_back(base);
        blank.flags = 0;
        baseTaken = true;
    }

    for (const LevelSample& placed : levels) {
        const Sample& level = placed.sample;
        const bool ownValues = placed.ownValues;
        auto sample = std::ranges::find_if(samples, [&](const Sample& other) {
            return ownValues ? sameKnownPressure(other, level) : samePressure(other, level);
        });
        if (sample == samples.end()) {
            sample = samples.insert(samples.end(), ownValues ? Sample{.time = base.time} : blank);
            if (!ownValues) {
                blank.flags = 0;
                baseTaken = true;
            }
        }
        sample->flags |= level.flags;
        for (const Quantity& quantity : quantities)
            if (!isMissing(level.*quantity.value))
                (*sample).*quantity.value = level.*quantity.value;
    }
    if (!baseTaken)
        samples.push_back(base);
    std::ranges::sort(samples, {}, &Sample::pres);
    return samples;
}

std::vector<Sample> merge_levels(const std::vector<Sample>& samples, const std::vector<LevelSample>& levels,
                                 bool ascending)
{
    std::vector<Sample> merged;
    merged.reserve(samples.size() + levels.size());
    auto next = levels.begin();
    const auto placeLevelsOn = [&](const Sample& base) {
        const auto end = std::find_if(
            next, levels.end(), [&](const LevelSample& level) { return level.sample.time != base.time; });
        const std::vector<Sample> placed = overlay(base, {next, end});
        if (ascending)
            merged.insert(merged.end(), placed.rbegin(), placed.rend());
        else
            merged.insert(merged.end(), placed.begin(), placed.end());
        next = end;
    };

    for (const Sample& sample : samples) {
        while (next != levels.end() && next->sample.time < sample.time)
            placeLevelsOn({.time = next->sample.time});
        if (next != levels.end() && next->sample.time == sample.time)
            placeLevelsOn(sample);
        else
            merged.push_back(sample);
    }
    while (next != levels.end())
        placeLevelsOn({.time = next->sample.time});
    return merged;
}

/// A level of a message and its flags; 0 for one that BUFR has no flag for.
unsigned messageFlags(const TempDecode::Level& level)
{
    using enum TempDecode::LEVEL_TYPE;
    using Field = TempDecode::LEVEL_FIELD;
    switch (level.type) {
    case Surface:
        return surfaceFlag;
    case Mandatory:
        return flagsOf(LevelType::Standard);
    case Tropopause:
        return flagsOf(LevelType::Tropopause);
    case MaxWind:
        return flagsOf(LevelType::MaximumWind);
    case Significant:
        return (level.field(Field::Tdry) ? flagsOf(LevelType::GDLTemperature) | flagsOf(LevelType::GDLRH)
                                         : 0) |
               (level.field(Field::Wspd) || level.field(Field::Wdir) ? significantWindFlag : 0);
    default:
        return 0;
    }
}

void remove_missing(std::vector<Sample>& samples)
{
    std::erase_if(samples, [](const Sample& sample) { return sample.flags == 0 && holdsNothing(sample); });
}

} // namespace

std::vector<Sample> messageSamples(const TempDecode& message, bool ascending)
{
    using Field = TempDecode::LEVEL_FIELD;
    constexpr std::pair<Field, double Sample::*> fields[] = {
        {Field::Tdry, &Sample::tdry}, {Field::Dp, &Sample::dp},      {Field::Wspd, &Sample::wspd},
        {Field::Wdir, &Sample::wdir}, {Field::Height, &Sample::alt},
    };
    const auto agrees = [&](const Sample& sample, const TempDecode::Level& level) {
        return std::ranges::all_of(fields, [&](const auto& field) {
            const auto given = level.field(field.first);
            return !given || isMissing(sample.*field.second) || sample.*field.second == *given;
        });
    };

    // Levels of one pressure (in tenths of a hPa, as the message codes them) share a sample, unless they
    // disagree, as a standard level and a significant one of another part sometimes do: then both stand.
    std::map<long, std::vector<Sample>, std::greater<>> byPressure;
    for (const TempDecode::Level& level : message.allLevels()) {
        const auto pressure = level.field(Field::Pres);
        const unsigned flags = messageFlags(level);
        if (!pressure || !std::isfinite(*pressure) || flags == 0)
            continue;
        std::vector<Sample>& atPressure = byPressure[std::lround(*pressure * 10)];
        auto sample =
            std::ranges::find_if(atPressure, [&](const Sample& other) { return agrees(other, level); });
        if (sample == atPressure.end())
            sample = atPressure.insert(atPressure.end(), Sample{.pres = *pressure});
        sample->flags |= flags;
        for (const auto& [field, value] : fields)
            if (const auto given = level.field(field); given && std::isfinite(*given))
                (*sample).*value = *given;
    }

    std::vector<Sample> samples;
    for (const auto& entry : byPressure)
        samples.insert(samples.end(), entry.second.begin(), entry.second.end());
    if (!ascending)
        std::ranges::reverse(samples);
    return samples;
}

std::vector<Sample> prepareSamples(const Profile& profile, const Levels* levels, bool ascending,
                                   bool resample)
{
    const std::vector<Sample> rows = samplesOf(profile);
    std::vector<Sample> samples = resample ? resample_data(rows) : rows;
    if (const auto launch = std::ranges::find(samples, launchTime, &Sample::time);
        launch != samples.end() && !ascending)
        launch->flags = releaseFlag;
    if (levels)
        samples = merge_levels(samples, flaggedSamples(*levels, rows, resample), ascending);
    remove_missing(samples);
    return samples;
}

} // namespace veyra::bufr
