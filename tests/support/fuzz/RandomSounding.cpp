#include "support/fuzz/RandomSounding.h"

#include "core/met/Wind.h"
#include "core/model/Summary.h"
#include "core/util/StatusAgent.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace veyra::test {

namespace {

constexpr double gravity = 9.80665;  // m/s²
constexpr double dryAirGas = 287.05; // J/(kg K)
constexpr double kelvin = 273.15;

/// One sample of the sonde, from the surface upwards.
struct Sample {
    double alt = 0;
    double pres = 0;
    double tdry = 0;
    double rh = 0;
    double wspd = 0;
    double wdir = 0;
    double lat = 0;
    double lon = 0;
    bool thermo = true;
    bool wind = true;
};

/// What a layer moves towards, and what it lacks.
struct Layer {
    int samples;
    double lapseRate; ///< K per m, positive when cooling upwards
    double rh;
    double wspd;
    double wdir;
    bool thermo;
    bool wind;
};

/// °C at a height (m) of the standard atmosphere, up to 47 km.
double standardTdry(double z)
{
    if (z < 11000)
        return 15 - 0.0065 * z;
    if (z < 20000)
        return -56.5;
    return z < 32000 ? -56.5 + 0.001 * (z - 20000) : -44.5 + 0.0028 * (z - 32000);
}

/// Keeps the air within what the world has seen about the standard atmosphere: from 20 °C colder to 15 °C
/// warmer near the ground, ±8 °C in the stratosphere. Beyond that a standard level leaves the range of
/// heights that its code figures can give.
double plausibleTdry(double tdry, double z)
{
    const double upper = std::clamp((z - 10000) / 4000, 0.0, 1.0);
    const double coolest = -20 + 12 * upper;
    const double warmest = 15 - 7 * upper;
    return std::clamp(tdry, standardTdry(z) + coolest, standardTdry(z) + warmest);
}

Layer nextLayer(FuzzBytes& bytes)
{
    return {.samples = bytes.integer(2, 60),
            .lapseRate = bytes.number(-0.012, 0.012),
            .rh = bytes.number(1, 100),
            .wspd = bytes.number(0, 80),
            .wdir = bytes.number(0, 360),
            .thermo = !bytes.oneIn(8),
            .wind = !bytes.oneIn(8)};
}

/// Moves by at most `step` towards `target`; a direction takes the shorter way round.
double towards(double value, double target, double step, bool circular = false)
{
    double difference = target - value;
    if (circular)
        difference = std::remainder(difference, 360.0);
    const double moved = value + std::clamp(difference, -step, step);
    return circular ? std::fmod(moved + 360, 360.0) : moved;
}

std::vector<Sample> climb(FuzzBytes& bytes, Sample at, double step, int count)
{
    std::vector<Sample> samples;
    // Without the surface a deep low reads like high ground: no code could tell 850 hPa at 200 m from 850 hPa
    // at 1200 m.
    Layer layer = nextLayer(bytes);
    layer.thermo = layer.wind = true;
    for (int i = 0, inLayer = 0; i <= count; ++i, ++inLayer) {
        if (inLayer == layer.samples) {
            layer = nextLayer(bytes);
            inLayer = 0;
        }
        at.thermo = layer.thermo;
        at.wind = layer.wind;
        samples.push_back(at);

        const double next = plausibleTdry(at.tdry - layer.lapseRate * step, at.alt + step);
        at.pres *= std::exp(-gravity * step / (dryAirGas * ((at.tdry + next) / 2 + kelvin)));
        at.alt += step;
        at.tdry = next;
        at.rh = towards(at.rh, layer.rh, 2);
        at.wspd = towards(at.wspd, layer.wspd, 0.5);
        at.wdir = towards(at.wdir, layer.wdir, 3, true);
        const WindComponents wind = UandV(at.wspd, at.wdir);
        at.lat = std::clamp(at.lat + wind.v * 1e-5, -90.0, 90.0);
        at.lon = std::remainder(at.lon + wind.u * 1e-5, 360.0);
    }
    return samples;
}

} // namespace

RandomSounding::RandomSounding(FuzzBytes& bytes)
{
    const bool ascending = !bytes.oneIn(3);
    constexpr TempMsgType ascents[] = {TempMsgType::Temp, TempMsgType::TempShip, TempMsgType::TempMobil};
    type = ascending ? ascents[bytes.integer(0, 2)] : TempMsgType::TempDrop;

    // A ship and a drop start from the sea, whose pressure the decoder takes for that at sea level; the
    // deepest lows are only there. Over land, such a low would make the 850 hPa height ambiguous; in a
    // strong high the 925 hPa height passes 1000 m, which its code figures cannot tell without 1000 hPa.
    const bool atSea = type == TempMsgType::TempShip || type == TempMsgType::TempDrop;
    const double seaLevelPres = bytes.number(atSea ? 900 : 975, 1035);
    _deepLow = seaLevelPres < 975;
    Sample surface{.alt = atSea ? 0 : bytes.number(0, 2500),
                   .tdry = bytes.number(-40, 45),
                   .rh = bytes.number(1, 100),
                   .wspd = bytes.number(0, 30),
                   .wdir = bytes.number(0, 360),
                   .lat = bytes.number(-90, 90),
                   .lon = bytes.number(-180, 180)};
    surface.pres = seaLevelPres * std::pow(1 - surface.alt / 44330.8, 5.25588);
    surface.tdry = plausibleTdry(surface.tdry, surface.alt);
    // Few samples keep a run short. Steps of more than a few hundred metres would make the heights that
    // levels interpolate in time disagree with their pressures.
    const int count = bytes.integer(10, 200);
    const double depth = std::min(count * (ascending ? bytes.number(10, 200) : bytes.number(5, 80)), 40000.0);
    // A drop may end before it reaches the sea, but not in a deep low, where no surface pressure would
    // tell the 850 hPa height.
    const bool mayEndAbove = !ascending && seaLevelPres >= 975;
    const int above = mayEndAbove && bytes.oneIn(4) ? bytes.integer(1, count / 2) : 0;

    std::vector<Sample> samples = climb(bytes, surface, depth / count, count);
    samples.erase(samples.begin(), samples.begin() + above);
    if (!ascending)
        std::reverse(samples.begin(), samples.end());

    const double interval = ascending ? 1 : 0.5;
    const double rate = (ascending ? depth : -depth) / count / interval;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        const double time = static_cast<double>(i) * interval;
        const bool atSurface = above == 0 && (ascending ? i == 0 : i + 1 == samples.size());
        const auto add = [&](Series& series, double value) {
            series.appendValue(Value(value, time, atSurface ? Value::Surface : Value::None));
        };
        const WindComponents wind = UandV(s.wspd, s.wdir);
        for (const auto& [series, value] :
             {std::pair{&pres, s.pres}, {&alt, s.alt}, {&lat, s.lat}, {&lon, s.lon}, {&dz, rate}})
            add(*series, value);
        if (s.thermo)
            for (const auto& [series, value] : {std::pair{&tdry, s.tdry}, {&rh, s.rh}})
                add(*series, value);
        if (s.wind)
            for (const auto& [series, value] :
                 {std::pair{&wspd, s.wspd}, {&wdir, s.wdir}, {&u, wind.u}, {&v, wind.v}})
                add(*series, value);

        const auto given = [](bool present, double value) { return present ? value : missingValue; };
        profile.time.push_back(time);
        profile.pres.push_back(s.pres);
        profile.tdry.push_back(given(s.thermo, s.tdry));
        profile.rh.push_back(given(s.thermo, s.rh));
        profile.wspd.push_back(given(s.wind, s.wspd));
        profile.wdir.push_back(given(s.wind, s.wdir));
        profile.u.push_back(given(s.wind, wind.u));
        profile.v.push_back(given(s.wind, wind.v));
        profile.lat.push_back(s.lat);
        profile.lon.push_back(s.lon);
        profile.alt.push_back(s.alt);
        profile.gpsAlt.push_back(s.alt);
        profile.dz.push_back(rate);
    }

    settings = {.windRate = ascending ? 1 : 2,
                .tdryLevelDelta = bytes.number(0.5, 3),
                .rhLevelDelta = bytes.number(5, 20),
                .wspdLevelDelta = bytes.number(5, 20),
                .wspd850LevelDelta = bytes.number(3, 10),
                .wdirLevelDelta = bytes.number(5, 20),
                .ascending = ascending,
                .tropSmoothWL = bytes.number(0, 120),
                .sfcAlt = bytes.oneIn(4) ? missingValue : surface.alt};

    const Sample& launch = samples.front();
    meta.ascending = ascending;
    meta.launchPres.set(launch.pres);
    meta.launchTdry.set(launch.tdry);
    meta.launchRH.set(launch.rh);
    meta.launchWspd.set(launch.wspd);
    meta.launchWdir.set(launch.wdir);
    meta.launchAlt.set(launch.alt);
    meta.launchGpsAlt.set(launch.alt);
    meta.launchLat.set(launch.lat);
    meta.launchLon.set(launch.lon);
    meta.callSign = "SHIP1";
    meta.year = bytes.integer(1990, 2040);
    meta.month = bytes.integer(1, 12);
    meta.day = bytes.integer(1, 28);
    meta.hour = bytes.integer(0, 23);
    meta.min = bytes.integer(0, 59);
    meta.sec = bytes.integer(0, 59);
    meta.BSN = "72201";
    // What users type into the options and the sonde's header, where the TEMP message does not take it.
    constexpr std::string_view digits = "0123456789", words = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -/.";
    meta.sondeId = bytes.text(words, 12);
    attributes = {{"ResampleBufr", bytes.oneIn(2) ? "1" : "0"},
                  {"BufrAddAbrHdr", bytes.oneIn(2) ? "1" : "0"},
                  {"TempMsgType", std::to_string(static_cast<int>(type))},
                  {"BSN", bytes.text(digits, 7)},
                  {"ObsNum", bytes.text(words, 4)},
                  {"ACagency", bytes.text(words, 8)},
                  {"BufrOrigCenter", bytes.text(digits, 6)},
                  {"BufrOrigCenterICAO", bytes.text(words, 6)},
                  {"BufrAbrHdr", bytes.text(words, 14)}};

    // The editor tags whole levels and any value but the pressure.
    using enum LevelFieldId;
    constexpr std::optional<LevelFieldId> taggable[] = {
        std::nullopt, Time, Tdry, RH, Wspd, Wdir, Alt, Latitude, Longitude, PresTop, PresBot};
    for (int tags = bytes.integer(0, 6); tags > 0; --tags) {
        const int level = bytes.integer(0, 65535);
        _tags.push_back({level, taggable[bytes.integer(0, std::size(taggable) - 1)]});
    }
}

Levels RandomSounding::levels() const
{
    StatusAgent silence;
    Summary summary;
    Levels levels(silence, summary, series(), settings);
    for (const Tag& tag : levels.levels.empty() ? std::vector<Tag>() : _tags) {
        Level& level = levels.levels[static_cast<std::size_t>(tag.level) % levels.levels.size()];
        const LevelType kind = level.levelType();
        if (_deepLow && (kind == LevelType::SurfaceThermo || kind == LevelType::ExtrapolatedSfcPres))
            continue;
        if (!tag.field)
            level.tag(true);
        else if (LevelField* field = level.getField(*tag.field))
            field->setTag(true);
    }
    return levels;
}

} // namespace veyra::test
