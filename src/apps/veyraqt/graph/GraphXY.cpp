#include "apps/veyraqt/graph/GraphXY.h"

#include "apps/veyraqt/graph/GraphTables.h"
#include "apps/veyraqt/graph/GraphTraces.h"
#include "core/control/EditorControl.h"
#include "core/levels/Levels.h"
#include "core/util/Numbers.h"

#include <algorithm>

namespace veyra {

namespace {

using Table = TraceDefinition::Table;

/// A fixed wind-speed axis ends at a multiple of this, in either unit.
constexpr double windSpeedStep = 5;

constexpr std::pair<GraphXY::Quantity, LevelFieldId> decoratedQuantities[] = {
    {GraphXY::Quantity::Tdry, LevelFieldId::Tdry},
    {GraphXY::Quantity::RH, LevelFieldId::RH},
    {GraphXY::Quantity::Wspd, LevelFieldId::Wspd},
    {GraphXY::Quantity::Wdir, LevelFieldId::Wdir},
};

constexpr std::pair<GraphXY::PlotAxes, LevelFieldId> decoratedAxes[] = {
    {GraphXY::PlotAxes::Time, LevelFieldId::Time},
    {GraphXY::PlotAxes::Pres, LevelFieldId::Pres},
    {GraphXY::PlotAxes::Alt, LevelFieldId::Alt},
};

std::vector<Decoration> makeDecor(const Levels::Points& points)
{
    std::vector<Decoration> decorations;
    for (std::size_t i = 0; i < points.xy.size(); ++i)
        decorations.push_back({points.xy[i].first, points.xy[i].second, points.labels[i]});
    return decorations;
}

} // namespace

void GraphXY::setData(const EditorControl& control)
{
    bool changed = control.levels() || _levels.table.nRows() > 0;
    if (_raw.version != control.rawVersion()) {
        _raw.version = control.rawVersion();
        _raw.table = rawGraphTable(control, _flags, _knots);
        changed = true;
    }
    if (control.QCready() && _qc.version != control.QCversion()) {
        _qc.version = control.QCversion();
        _qc.table = qcGraphTable(control, _knots);
        changed = true;
    }

    _levels.table = {};
    _decorations.clear();
    if (const Levels* levels = control.levels()) {
        _levels.table = levelsGraphTable(*levels, _knots);
        makeLvlsDecor(*levels);
    }

    if (changed) {
        _description = control.description();
        plot();
    }
}

void GraphXY::makeLvlsDecor(const Levels& levels)
{
    for (const auto& [quantity, xField] : decoratedQuantities)
        for (const auto& [axis, yField] : decoratedAxes)
            _decorations[{quantity, axis}] = makeDecor(levels.dataFor2Fields(xField, yField, false));
}

void GraphXY::plotType(PlotTypes type)
{
    if (type == _type)
        return;
    _type = type;
    _resetZoom = true;
    plot();
}

void GraphXY::plotAxis(PlotAxes axis, const TraceScale& scale)
{
    _axis = axis;
    _resetZoom = true;
    if (axis == PlotAxes::Pres || axis == PlotAxes::Alt)
        _scales[*definitionOf(axis).scale] = scale;
    plot();
}

void GraphXY::plotChoice(bool raw, bool qc, bool levels)
{
    _raw.shown = raw;
    _qc.shown = qc;
    _levels.shown = levels;
    plot();
}

void GraphXY::flagType(FlagTypes flags)
{
    _flags |= flags;
    _raw.version.reset();
}

void GraphXY::clearFlagTypes()
{
    _flags = Value::None;
    _raw.version.reset();
}

void GraphXY::wspdUnit(bool knots)
{
    _knots = knots;
    _raw.version.reset();
    _qc.version.reset();
}

void GraphXY::plot()
{
    const PlotDefinition& type = definitionOf(_type);
    const AxisDefinition& axis = definitionOf(_axis);

    _adapter.reset();
    for (const TraceDefinition& definition : type.traces)
        addTrace(definition);
    _adapter.labels({.title = std::string(type.title) + axis.title,
                     .top = type.topLabel,
                     .bottom = _type == PlotTypes::SpdDir && _knots ? "Wind Speed (knot)" : type.bottomLabel,
                     .y = axis.label,
                     .credit = _credit});

    // The ground is always at the bottom.
    const bool invertY = _axis == PlotAxes::Pres || (_axis == PlotAxes::Time && !_ascending);
    const TraceScale range = axis.scale ? scale(*axis.scale) : TraceScale();
    _adapter.plot(invertY, std::exchange(_resetZoom, false), range.min(), range.max(), _description);
}

void GraphXY::addTrace(const TraceDefinition& definition)
{
    const auto index = static_cast<std::size_t>(definition.table);
    const Source& source = *std::array{&_raw, &_qc, &_levels}[index];
    const std::span<const double> x = source.table.getColumn(definition.column);
    const std::span<const double> y = source.table.getColumn(definitionOf(_axis).columns[index]);
    if (!source.shown || x.empty() || y.empty() || !isChosen(definition))
        return;

    Trace trace(definition.title, x.data(), y.data(), source.table.nRows(), definition.color,
                definition.style);
    setLimits(trace, definition);
    if (definition.table == Table::Level && definition.scale)
        trace.setDecor(_decorations[{*definition.scale, _axis}]);
    _adapter.addTrace(definition.list, std::move(trace));
}

bool GraphXY::isChosen(const TraceDefinition& definition) const
{
    if (definition.table == Table::Level && _axis == PlotAxes::Alt)
        return false;
    if (_type == PlotTypes::LatLon && _axis == PlotAxes::Lat && definition.list == GraphAdapter::List::Top)
        return false;

    using enum TraceDefinition::Needs;
    switch (definition.needs) {
    case Nothing:
        return true;
    case FlaggedSamples:
        return _flags != Value::None &&
               !std::ranges::all_of(_raw.table.getColumn(definition.column), isMissing);
    case Flags:
        return _flags != Value::None;
    case RH0:
    case RH1:
    case RH2:
    case UsedRH:
        return _rhChannels[static_cast<int>(definition.needs) - static_cast<int>(RH0)];
    }
    return false;
}

void GraphXY::setLimits(Trace& trace, const TraceDefinition& definition) const
{
    using enum TraceDefinition::Limits;
    switch (definition.limits) {
    case None:
        if (definition.scale)
            trace.setScale(scale(*definition.scale));
        break;
    case Compass:
        trace.setScale({false, 0, 360});
        break;
    case HighestWind:
        trace.setScale(TraceScale(false, 0, highestWindSpeed()).scaleMaxInterval(windSpeedStep));
        break;
    case Satellites:
        if (_ascending)
            trace.setScale({false, 0, 20});
        else
            trace.setAxisMin(-60);
        break;
    }
}

TraceScale GraphXY::scale(Quantity quantity) const
{
    const auto found = _scales.find(quantity);
    const TraceScale given = found == _scales.end() ? TraceScale() : found->second;
    if (quantity != Quantity::Wspd)
        return given;
    const double factor = _knots ? knotsPerMetrePerSecond : 1;
    return TraceScale(given.automatic(), given.min() * factor, given.max() * factor)
        .scaleMaxInterval(windSpeedStep);
}

double GraphXY::highestWindSpeed() const
{
    const std::pair<const Source&, const char*> columns[] = {
        {_raw, "RawWspd"}, {_qc, "QCWspd"}, {_levels, "LevelsWspd"}};
    double highest = 0;
    for (const auto& [source, column] : columns)
        for (const double speed : source.table.getColumn(column))
            if (source.shown && isPlottable(speed))
                highest = std::max(highest, speed);
    return highest;
}

} // namespace veyra
