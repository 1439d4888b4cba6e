// What the products' readers refuse, no product holds: a value of the QC series beyond what any sounding can
// have, as quality control can make one where it corrects or fills in, is missing in every product, in the
// levels and the message, and in the diagram.
#include "core/control/ImpossibleValues.h"

#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/model/Series.h"
#include "core/qc/Sounding.h"
#include "core/readers/SeriesId.h"
#include "core/readers/ValueLimits.h"
#include "core/util/Numbers.h"

#include <cmath>

namespace veyra {

namespace {

/// Where the summary says what the products hold otherwise than quality control computed.
constexpr const char* productsTopic = "Products";

/// The times of the samples that it took out. A QC series holds no sample where a value is missing.
std::vector<double> takeOut(Series& series, possible::Range range)
{
    std::vector<double> taken;
    std::vector<bool> beyond(series.length());
    for (int i = 0; i < series.length(); ++i) {
        // What is no finite number every product gives as missing by itself.
        const double value = series.data(i);
        if (isMissing(value) || !std::isfinite(value) || range.holds(value))
            continue;
        beyond[i] = true;
        taken.push_back(series.time(i));
    }
    if (!taken.empty())
        series.removeMarked(beyond);
    return taken;
}

std::string sentence(const PossibleValues& possible, const std::vector<double>& times)
{
    const std::string count =
        times.size() == 1 ? "one record, at " : std::to_string(times.size()) + " records, the first at ";
    return "The QC data hold " + std::string(possible.many) + " that are not " +
           possible.between(possible.range) + " (" + count + formatFixed(times.front(), 1) +
           " s), which every product gives as missing";
}

} // namespace

std::vector<std::string> takeImpossibleAsMissing(std::span<const BoundedSeries> table)
{
    std::vector<std::string> notes;
    for (const BoundedSeries& bounded : table) {
        const PossibleValues* possible = bounded.series ? possibleValues(bounded.quantity) : nullptr;
        if (!possible)
            continue;
        if (const std::vector<double> taken = takeOut(*bounded.series, possible->range); !taken.empty())
            notes.push_back(sentence(*possible, taken));
    }
    return notes;
}

void EditorControl::takeImpossibleAsMissing()
{
    using enum Quantity;
    const auto handedOn = [this](const Id& id) { return _sounding->getSeries(id); };
    const bool observedPosition = _config.boolValue("ReportObservedPos");
    // The heights that the user set missing hold nothing to bound.
    const bool setHeightsMissing = _config.boolValue("SetHtsMissing");
    // clang-format off
    const BoundedSeries table[] = {
        {handedOn(seriesId::qcPres),     Pres},
        {handedOn(seriesId::qcTdry),     Tdry},
        {handedOn(seriesId::qcRH),       Rh0},
        {handedOn(seriesId::qcWspd),     Wspd},
        {handedOn(seriesId::qcWdir),     Wdir},
        {handedOn(seriesId::qcW),        W},
        {handedOn(observedPosition ? seriesId::qcGpsLat : seriesId::qcLat), Lat},
        {handedOn(observedPosition ? seriesId::qcGpsLon : seriesId::qcLon), Lon},
        {setHeightsMissing ? nullptr : _sounding->getAltSeries(), Alt},
        {handedOn(seriesId::qcGpsAlt),   GpsAlt},
        {handedOn(seriesId::qcDz),       Dz},
        {handedOn(seriesId::qcRawSats),  Sats},
        {handedOn(seriesId::qcRawDp),    Dp},
    };
    // clang-format on
    _valuesTakenAsMissing = veyra::takeImpossibleAsMissing(table);
    for (const std::string& note : _valuesTakenAsMissing)
        _summary.addItem(productsTopic, note);
}

} // namespace veyra
