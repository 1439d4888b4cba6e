// The controller's levels: computed from the QC series, or taken from a decoded TEMP message.
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/levels/Levels.h"
#include "core/met/Thermo.h"
#include "core/qc/Overrides.h"
#include "core/qc/Sounding.h"

#include <algorithm>

namespace veyra {

using enum LevelFieldId;

namespace {

/// The surface altitude that levels are extrapolated to; missing when it is unknown.
double levelsSfcAlt(const ConfigSet& config, const EditorControl& control)
{
    if (const auto given = surfaceAltitudeOverride(config))
        return *given;
    return config.boolValue("SfcAltUnknown") ? missingValue : control.getSfcAlt();
}

/// Sorts a level that has no pressure, such as a mean wind, behind all others.
constexpr double noPressure = 1200;

/// The message levels that one decoded level stands for, without their times.
std::vector<Level> messageLevels(const TempDecode::Level& decoded)
{
    using Field = TempDecode::LEVEL_FIELD;
    using Kind = TempDecode::LEVEL_TYPE;

    const auto pres = decoded.field(Field::Pres);
    const auto tdry = decoded.field(Field::Tdry);
    const auto dewPoint = decoded.field(Field::Dp);
    const auto wspd = decoded.field(Field::Wspd);
    const auto wdir = decoded.field(Field::Wdir);
    const auto height = decoded.field(Field::Height);
    const auto humidity = pres && tdry && dewPoint ? std::optional(rh(*tdry, *dewPoint)) : std::nullopt;

    const auto thermo = [&](LevelType type) {
        return Level(type, {{Pres, pres}, {Tdry, tdry}, {RH, humidity}});
    };
    const auto wind = [&](LevelType type) { return Level(type, {{Pres, pres}, {Wspd, wspd}, {Wdir, wdir}}); };
    const auto both = [&](LevelType type, std::optional<double> alt = std::nullopt) {
        return Level(type,
                     {{Pres, pres}, {Tdry, tdry}, {RH, humidity}, {Wspd, wspd}, {Wdir, wdir}, {Alt, alt}});
    };
    const double layerPres = pres.value_or(noPressure);

    switch (decoded.type) {
    case Kind::Surface:
        return {both(LevelType::SurfaceThermo), both(LevelType::SurfaceWinds)};
    case Kind::Mandatory:
        return pres ? std::vector{both(LevelType::Standard, height)} : std::vector<Level>();
    case Kind::Significant: {
        std::vector<Level> levels;
        if (tdry)
            levels = {thermo(LevelType::GDLTemperature), thermo(LevelType::GDLRH)};
        if (wspd || wdir)
            levels.insert(levels.end(), {wind(LevelType::GDLWindSpeed), wind(LevelType::GDLWindDirection)});
        return levels;
    }
    case Kind::Tropopause:
        return {both(LevelType::Tropopause)};
    case Kind::MaxWind:
        return {wind(LevelType::MaximumWind)};
    case Kind::LayerWind150m:
        return {
            Level(LevelType::MeanWind150m, {{Pres, layerPres}, {Alt, height}, {Wspd, wspd}, {Wdir, wdir}})};
    case Kind::DeepLayerWind:
        return {Level(LevelType::DeepLayerMeanWind, {{Pres, layerPres},
                                                     {PresBot, pres},
                                                     {PresTop, decoded.field(Field::Pres2)},
                                                     {Wspd, wspd},
                                                     {Wdir, wdir}})};
    case Kind::MeanBLWind:
        return {Level(LevelType::MeanBLWind, {{Pres, layerPres}, {Wspd, wspd}, {Wdir, wdir}})};
    default:
        return {};
    }
}

} // namespace

void EditorControl::doLevels()
{
    if (!_config.boolValue("DoLevels") || !QCready())
        return;

    discardLevels();
    setStatus("calculating levels...");
    const std::time_t start = std::time(nullptr);

    const LevelSeries series{
        .pres = *getSeries(seriesId::qcPres),
        .tdry = *getSeries(seriesId::qcTdry),
        .rh = *getSeries(seriesId::qcRH),
        .wspd = *getSeries(seriesId::qcWspd),
        .wdir = *getSeries(seriesId::qcWdir),
        .u = *getSeries(seriesId::qcU),
        .v = *getSeries(seriesId::qcV),
        .alt = *getAltitudeSeries(),
        .lat = *getLatitudeSeries(),
        .lon = *getLongitudeSeries(),
        .dz = *getSeries(seriesId::qcDz),
    };
    const LevelSettings settings{
        .windRate = windRate(),
        .tdryLevelDelta = _config.value("TdryLevelDelta"),
        .rhLevelDelta = _config.value("RHLevelDelta"),
        .wspdLevelDelta = _config.value("WspdLevelDelta"),
        .wspd850LevelDelta = _config.value("Wspd850LevelDelta"),
        .wdirLevelDelta = _config.value("WdirLevelDelta"),
        .ascending = ascending(),
        .ptuWindTimeDiff = _sounding->getSndMetaData().ptuWindTimeDiff,
        .tropSmoothWL = _config.value("TropSmoothWL"),
        .sfcAlt = levelsSfcAlt(_config, *this),
        .reachedSurface = !_sounding->endsInMidAir(),
    };
    _levels = std::make_unique<Levels>(*_statusAgent, _summary, series, settings);
    ++_levelsVersion;

    if (soundingType() == SoundingType::Wmo) {
        addWMOLevels();
        setStatus("Ready");
    } else {
        finishStep("Levels created", start);
    }
}

/// A message has no times, but the graphs merge levels on them: each pressure gets its rank as its time.
void EditorControl::addWMOLevels()
{
    std::vector<Level> levels;
    for (const TempDecode::Level& decoded : _sounding->tempDecode().allLevels())
        for (const Level& level : messageLevels(decoded))
            levels.push_back(level);

    const auto key = [](const Level& level) { return level.getFieldData(Pres).value_or(noPressure); };
    std::ranges::stable_sort(levels, {}, key);

    double rank = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0 && key(levels[i]) != key(levels[i - 1]))
            ++rank;
        levels[i].setField(Time, rank);
        _levels->levels.push_back(levels[i]);
    }
}

} // namespace veyra
