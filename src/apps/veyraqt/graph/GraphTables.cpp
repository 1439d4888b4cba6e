#include "apps/veyraqt/graph/GraphTables.h"

#include "core/control/EditorControl.h"
#include "core/levels/Levels.h"
#include "core/readers/SeriesId.h"
#include "core/util/Numbers.h"

namespace veyra {

using namespace seriesId;

namespace {

/// The bits that the graph never marks.
constexpr unsigned unmarked = Value::AfterLastData | Value::BadSondeId;

struct TypeRange {
    LevelType first;
    LevelType last;
};

constexpr TypeRange standardLevels{LevelType::Standard, LevelType::Standard};
constexpr TypeRange significantLevels{LevelType::SurfaceThermo, LevelType::WindShearBelow};
constexpr TypeRange messageLevels{LevelType::Standard, LevelType::WindShearBelow};
constexpr TypeRange layerWinds{LevelType::LastWindAltitude, LevelType::MeanBLWind};

constexpr struct {
    const char* name;
    TypeRange types;
    LevelFieldId field;
} levelColumns[] = {
    {"LevelsTdry", messageLevels, LevelFieldId::Tdry},
    {"LevelsTdryStd", standardLevels, LevelFieldId::Tdry},
    {"LevelsTdrySft", significantLevels, LevelFieldId::Tdry},
    {"LevelsRH", messageLevels, LevelFieldId::RH},
    {"LevelsRHStd", standardLevels, LevelFieldId::RH},
    {"LevelsRHSft", significantLevels, LevelFieldId::RH},
    {"LevelsWspd", messageLevels, LevelFieldId::Wspd},
    {"LevelsWspdStd", standardLevels, LevelFieldId::Wspd},
    {"LevelsWspdSft", significantLevels, LevelFieldId::Wspd},
    {"LevelsWspdLyr", layerWinds, LevelFieldId::Wspd},
    {"LevelsWdir", messageLevels, LevelFieldId::Wdir},
    {"LevelsWdirStd", standardLevels, LevelFieldId::Wdir},
    {"LevelsWdirSft", significantLevels, LevelFieldId::Wdir},
    {"LevelsWdirLyr", layerWinds, LevelFieldId::Wdir},
    {"LevelsAlt", messageLevels, LevelFieldId::Alt},
};

Series inKnots(Series speeds)
{
    for (int i = 0; i < speeds.length(); ++i)
        if (speeds.data(i) > missingValue)
            speeds.setData(i, speeds.data(i) * knotsPerMetrePerSecond);
    return speeds;
}

void add(DataArray& table, const Series* series, const Id& name, bool toKnots = false)
{
    if (series)
        table.addSeries(toKnots ? inKnots({*series, name}) : Series(*series, name));
}

Series getFlaggedData(Series series, unsigned flags)
{
    series.removeIf([flags](const Value& sample) { return !sample.testAnyAttribute(flags & ~unmarked); });
    return series;
}

Series levelData(const Levels& levels, const Id& name, TypeRange range, LevelFieldId field)
{
    // hPa. The upper limit is exclusive, and 1200 itself belongs in.
    constexpr double lowestPres = 1;
    constexpr double highestPres = 1200.01;

    std::vector<LevelType> types;
    for (int type = static_cast<int>(range.first); type <= static_cast<int>(range.last); ++type)
        types.push_back(static_cast<LevelType>(type));
    Series series(name);
    levels.dataFromLevels(types, lowestPres, highestPres, false, series, field);
    return series;
}

} // namespace

DataArray rawGraphTable(const EditorControl& control, unsigned flags, bool knots)
{
    DataArray table;
    for (const std::string_view id : {rawTime, rawAlt, rawDz, rawSats})
        add(table, control.getSeries(id), id);
    for (const std::string_view id : {rawPres, rawTdry, rawRH, rawWspd, rawWdir, rawLat, rawLon}) {
        const Series* series = control.getSeries(id);
        if (!series)
            continue;
        const Series flagged = getFlaggedData(*series, flags);
        add(table, series, id, knots && id == rawWspd);
        add(table, &flagged, "f" + std::string(id), knots && id == rawWspd);
    }
    if (control.numRhChan() > 1)
        for (const std::string_view id : {rawRH0, rawRH1, rawRH2})
            add(table, control.getSeries(id), id);
    table.generate();
    return table;
}

DataArray qcGraphTable(const EditorControl& control, bool knots)
{
    DataArray table;
    for (const std::string_view id : {qcTime, qcPres, qcTdry, qcRH, qcWspd, qcWdir, qcDz})
        add(table, control.getSeries(id), id, knots && id == qcWspd);
    add(table, control.getAltitudeSeries(), "QCAlt");
    add(table, control.getLatitudeSeries(), qcLat);
    add(table, control.getLongitudeSeries(), qcLon);
    if (control.getSeries(qcVVPres) && control.getSeries(qcVVDz))
        for (const std::string_view id : {qcVVPres, qcVVDz})
            add(table, control.getSeries(id), id);
    if (!control.ascending())
        add(table, control.getSeries(qcW), qcW);
    table.generate();
    return table;
}

DataArray levelsGraphTable(const Levels& levels, bool knots)
{
    Series time = levelData(levels, "LevelsTime", messageLevels, LevelFieldId::Time);
    Series pres = levelData(levels, "LevelsPres", messageLevels, LevelFieldId::Pres);
    if (time.empty())
        return {};

    // The layer winds need a place on the vertical axis too.
    for (const Value& layer : levelData(levels, "LevelsPresLyr", layerWinds, LevelFieldId::Pres)) {
        if (time.indexFromTime(layer.time()) >= 0)
            continue;
        time.insertValue({layer.time(), layer.time()});
        pres.insertValue(layer);
    }

    DataArray table;
    table.addSeries(time);
    table.addSeries(pres);
    for (const auto& [name, types, field] : levelColumns) {
        const Series series = levelData(levels, name, types, field);
        add(table, &series, name, knots && field == LevelFieldId::Wspd);
    }
    table.generate();
    return table;
}

} // namespace veyra
