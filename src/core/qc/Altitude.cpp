#include "core/qc/Altitude.h"

#include "core/config/ConfigSet.h"
#include "core/met/Thermo.h"
#include "core/model/PhysicalLimits.h"
#include "core/model/Summary.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"
#include "core/qc/SummaryTopics.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace veyra {

using namespace seriesId;
using enum Altitude::DIRECTION;

namespace {

constexpr const char* heading = "QC Height Integration";
/// The blank sorts it to the top of the summary.
constexpr const char* failureHeading = " QC Height Integration";

struct Air {
    double time;
    double pres;
    std::optional<double> tdry;
    double rh;
};

std::optional<double> thickness(const Air& from, const Air& to, double span)
{
    if (!from.tdry || !to.tdry || std::abs(to.time - from.time) > span)
        return std::nullopt;
    // The user can keep a sample that has failed the limit check.
    const double dz = deltaZ(from.pres, to.pres, *from.tdry, *to.tdry, from.rh, to.rh);
    return std::isfinite(dz) ? std::optional(dz) : std::nullopt;
}

bool startsAtFlightLevel(const Series& series)
{
    return !series.empty() && series.front().testAttribute(Value::Flight);
}

/// Stands in for the pressure at launch.
std::optional<double> firstPossiblePressure(const Series& raw)
{
    const auto found = std::ranges::find_if(
        raw, [](const Value& sample) { return possible::pressure.holds(sample.data()); });
    return found != raw.end() ? std::optional(found->data()) : std::nullopt;
}

void store(Altitude::Integration integration, Series& target, Summary& summary)
{
    Id id = target.id();
    target = std::move(integration.heights);
    target.id(std::move(id));
    summary.addItem(heading, integration.report);
}

/// Between the start of the integration and the first sample of `series` that it meets, that sample
/// stands in, when it is no more than `span` seconds away: a launch value that is missing or ignored must
/// not cost every height.
std::optional<double> leadingValue(const Series& series, double time, bool forward, double span)
{
    if (series.empty())
        return std::nullopt;
    const Value& nearest = forward ? series.front() : series.back();
    const bool before = forward ? time < nearest.time() : time > nearest.time();
    return before && std::abs(time - nearest.time()) <= span ? std::optional(nearest.data()) : std::nullopt;
}

} // namespace

Altitude::Integration Altitude::calculate(const Series& pres, const Series& tdry, const Series& rh,
                                          double span, double startAlt, DIRECTION direction)
{
    const bool forward = direction == Forward;
    const double tdrySpan = std::max(span, tdry.back().time() - tdry.front().time());
    const auto airAt = [&](int i) {
        const double time = pres.time(i);
        auto temperature = tdry.interpolate(time, tdrySpan);
        auto humidity = rh.interpolate(time, span);
        if (!temperature)
            temperature = leadingValue(tdry, time, forward, span);
        if (!humidity)
            humidity = leadingValue(rh, time, forward, span);
        return Air{time, pres.data(i), temperature, humidity.value_or(assumedRH)};
    };

    // The wording is that of a dropsonde, whose samples go downward.
    Integration result{
        pres, stringFormat("%s integration starts @ %.1fm", forward ? "Downward" : "Upward", startAlt)};
    std::vector<bool> unreached(pres.length(), true);
    double height = startAlt;
    std::optional<Air> previous;
    for (int step = 0; step < pres.length(); ++step) {
        const int i = forward ? step : pres.lastIndex() - step;
        const Air air = airAt(i);
        const auto dz = previous ? thickness(*previous, air, span) : 0.0;
        if (!dz) {
            result.report += stringFormat(" and stops @ %.1fm\n", height);
            break;
        }
        height += *dz;
        result.heights.setData(i, height);
        unreached[i] = false;
        previous = air;
    }
    result.heights.removeMarked(unreached);
    return result;
}

void Sounding::altitudes()
{
    if (_config.boolValue("SfcAltUnknown"))
        _summary.addItem(topic::userModifications, "Surface altitude unknown box checked");
    if (_config.value("DropsondeHitSfc", 1) != 1)
        _summary.addItem(topic::userModifications, "Dropsonde hit surface box unchecked");

    if (series(qcTdry).length() < 2) {
        _summary.addItem(failureHeading, "No temperature data (fewer than 2 data points)");
        reportError("No heights: there are fewer than 2 temperatures.");
    } else if (series(qcPres).length() < 2) {
        _summary.addItem(failureHeading, "No pressure data (fewer than 2 data points)");
        reportError("No heights: there are fewer than 2 pressures.");
    } else {
        if (descending())
            integrateDrop();
        else
            integrateAscent();
        reportMissingHeights();
    }
}

/// The products would show every height missing, and nothing else would say why.
void Sounding::reportMissingHeights()
{
    // An ascent, and a drop that did not end at a known surface, are integrated from the launch.
    const bool fromLaunch = !descending() || !endsAtKnownSurface();
    if (series(descending() && fromLaunch ? qcAltDn : qcAltUp).length() >= 2)
        return;
    const bool useIgnored = descending() && _config.boolValue("UseIgnoredLaunch");
    if (fromLaunch && !_sndMetaData.launchAlt.avail(useIgnored))
        reportError("No heights: the launch altitude is missing or ignored.");
    else
        reportError("No heights: the temperatures or pressures at the start of the integration are missing.");
}

void Sounding::integrateAscent()
{
    if (_sndMetaData.launchAlt.avail(false))
        store(Altitude::calculate(series(qcPres), series(qcTdry), series(qcRH),
                                  _config.value("AltInterpSpan"), _sndMetaData.launchAlt.value(), Forward),
              series(qcAltUp), _summary);
}

Series& Sounding::ColumnSeries::copy()
{
    if (!_copy)
        _copy = *_series;
    return *_copy;
}

Sounding::DropColumn Sounding::dropColumn() const
{
    // Each begins with the aircraft's value, also when that has been taken out of the QC series. An
    // impossible one stays out: it would shift every height below it.
    const bool useIgnored = _config.boolValue("UseIgnoredLaunch");
    const auto fromFlightLevel = [&](const Id& id, const LaunchParameter& launch, possible::Range range) {
        ColumnSeries column(*getSeries(id));
        const auto value = possible::launchValue(launch, range, useIgnored);
        if (value && !column.get().empty() && !startsAtFlightLevel(column.get()))
            column.copy().insertValue(Value(*value, launchValueTime, Value::Flight));
        return column;
    };
    return {fromFlightLevel(qcPres, _sndMetaData.launchPres, possible::pressure),
            fromFlightLevel(qcTdry, _sndMetaData.launchTdry, possible::temperature),
            fromFlightLevel(qcRH, _sndMetaData.launchRH, possible::humidity)};
}

Altitude::Integration Sounding::integrateDown(DropColumn column, double launchAlt) const
{
    if (!startsAtFlightLevel(column.pres.get()))
        if (const auto standIn = firstPossiblePressure(*getSeries(rawPres)))
            column.pres.copy().insertValue(Value(*standIn, launchValueTime));
    return Altitude::calculate(column.pres.get(), column.tdry.get(), column.rh.get(),
                               _config.value("AltInterpSpan"), launchAlt, Forward);
}

void Sounding::integrateDrop()
{
    DropColumn column = dropColumn();
    if (endsAtKnownSurface())
        store(Altitude::calculate(column.pres.get(), column.tdry.get(), column.rh.get(),
                                  _config.value("AltInterpSpan"), getSfcAlt(), Backward),
              series(qcAltUp), _summary);

    if (!_sndMetaData.launchAlt.avail(_config.boolValue("UseIgnoredLaunch"))) {
        _summary.addItem(heading, "No launch altitude, so downward integration is not possible.");
        return;
    }
    store(integrateDown(std::move(column), _sndMetaData.launchAlt.value()), series(qcAltDn), _summary);
}

} // namespace veyra
