// Values beyond what any sounding can have, as a garbled figure makes them: whatever the format and the QC
// mode, such a value is missing, and the rest of its record stays.
#include "core/readers/ValueLimits.h"

#include "core/met/Earth.h"
#include "core/readers/SoundingFile.h"
#include "core/util/Numbers.h"

#include <algorithm>

namespace veyra {

namespace {

using enum Quantity;
using namespace possible;

// clang-format off
constexpr PossibleValues possibleValueTable[] = {
    // quantity  range             one                          many                          unit
    {Pres,   pressure,         "a pressure",                "pressures",                  " hPa"},
    {Tdry,   temperature,      "a temperature",             "temperatures",               " °C"},
    {Rh0,    sensorHumidity,   "a humidity",                "humidities",                 " %"},
    {Rh1,    sensorHumidity,   "a humidity of sensor 1",    "humidities of sensor 1",     " %"},
    {Rh2,    sensorHumidity,   "a humidity of sensor 2",    "humidities of sensor 2",     " %"},
    {Wdir,   windDirection,    "a wind direction",          "wind directions",            "°"},
    {Wspd,   windSpeed,        "a wind speed",              "wind speeds",                " m/s"},
    {Dz,     ascentRate,       "an ascent rate",            "ascent rates",               " m/s"},
    {Lon,    longitude,        "a longitude",               "longitudes",                 "°"},
    {Lat,    latitude,         "a latitude",                "latitudes",                  "°"},
    {Alt,    height,           "an altitude",               "altitudes",                  " m"},
    {GpsAlt, height,           "a GPS altitude",            "GPS altitudes",              " m"},
    {Sats,   satellitesInView, "a number of satellites",    "numbers of satellites",      ""},
    {Dp,     dewPoint,         "a dew point",               "dew points",                 " °C"},
    {We,     windSpeedError,   "a wind error",              "wind errors",                " m/s"},
    {W,      verticalWind,     "a vertical wind",           "vertical winds",             " m/s"},
};
// clang-format on

} // namespace

std::string PossibleValues::between(Range limits) const
{
    return stringFormat("between %g and %g%s", limits.min, limits.max, std::string(unit).c_str());
}

RecordPhrases PossibleValues::held(std::string_view ofOne, std::string_view ofMany) const
{
    return {"holds " + std::string(one) + " " + std::string(ofOne),
            "hold " + std::string(many) + " " + std::string(ofMany)};
}

const PossibleValues* possibleValues(Quantity quantity)
{
    const auto found = std::ranges::find(possibleValueTable, quantity, &PossibleValues::quantity);
    return found == std::end(possibleValueTable) ? nullptr : found;
}

double normalised(Quantity quantity, double value)
{
    return quantity == Lon && value > 180 ? wrapLongitude(value) : value;
}

/// A pressure beyond its range has taken its whole record out already; of any other quantity, only the value
/// goes. A value that is no finite number goes too.
void SoundingFile::takeImpossibleValuesAsMissing()
{
    for (const PossibleValues& possible : possibleValueTable) {
        Series& series = rawSeries(possible.quantity);
        std::vector<double> times;
        for (int i = 0; i < series.length(); ++i) {
            if (isMissing(series.data(i)))
                continue;
            if (!possible.range.holds(series.data(i))) {
                times.push_back(series.time(i));
                series.setData(i, missingValue);
            } else {
                series.setData(i, normalised(possible.quantity, series.data(i)));
            }
        }
        if (!times.empty()) {
            const std::string range = possible.between(possible.range);
            const RecordPhrases phrases =
                possible.held("that is not " + range + ", which was taken as missing",
                              "that are not " + range + ", which were taken as missing");
            warn(namedRecords(times, phrases.one, phrases.many));
        }
    }
}

} // namespace veyra
