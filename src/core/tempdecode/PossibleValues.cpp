// Values beyond what any sounding can have, as a damaged figure makes them: each is missing, and named, as a
// reader names those of its records.
#include "core/model/PhysicalLimits.h"
#include "core/tempdecode/Decoder.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <optional>

namespace veyra {

namespace {

using Field = TempDecode::LEVEL_FIELD;
using Type = TempDecode::LEVEL_TYPE;
using namespace possible;

/// A decoded quantity, and the one that the same figures make with it, which goes with it.
struct DecodedQuantity {
    Field field;
    Range range;
    const char* name;
    const char* unit;
    std::optional<Field> madeWithIt;
    const char* withIt;
};

/// A position that names its hemisphere lies within half the circle of Greenwich, east or west.
constexpr Range longitudeOfHemisphere{longitude.min, -longitude.min};

/// Of the level itself.
constexpr DecodedQuantity levelPressure{Field::Pres, pressure, "a pressure", " hPa", {}, ""};

// clang-format off
constexpr DecodedQuantity decodedQuantities[] = {
    // field        range                  name                              unit    made with it named
    {Field::Pres2,  pressure,              "a pressure at the layer's top",  " hPa", {},          ""},
    // The dew point is the temperature less its depression.
    {Field::Tdry,   temperature,           "a temperature",                  " °C",  Field::Dp,   " with its dew point"},
    {Field::Dp,     dewPoint,              "a dew point",                    " °C",  {},          ""},
    // The units figure of the direction travels in the hundreds of the speed.
    {Field::Wspd,   windSpeed,             "a wind speed",                   " m/s", Field::Wdir, " with its direction"},
    {Field::Wdir,   windDirection,         "a wind direction",               "°",    {},          ""},
    {Field::Height, height,                "a height",                       " m",   {},          ""},
    {Field::Va,     windSpeed,             "a wind shear above it",          " m/s", {},          ""},
    {Field::Vb,     windSpeed,             "a wind shear below it",          " m/s", {},          ""},
    {Field::Lat,    latitude,              "a latitude",                     "°",    {},          ""},
    {Field::Lon,    longitudeOfHemisphere, "a longitude",                    "°",    {},          ""},
};
// clang-format on

constexpr const char* levelKinds[] = {
    "level",        "surface",      "standard level", "significant level", "tropopause",
    "maximum wind", "WL150 remark", "DLM WND remark", "MBL WND remark",    "LST WND remark",
    "REL remark",   "SPL remark",   "SPG remark",
};

/// "the maximum wind at 909 hPa"
std::string whichLevel(const TempDecode::Level& level)
{
    std::string text = std::string("the ") + levelKinds[static_cast<int>(level.type)];
    if (const auto pressure = level.field(Field::Pres); pressure && level.type != Type::DeepLayerWind)
        text += stringFormat(" at %g hPa", *pressure);
    return text;
}

std::string between(const DecodedQuantity& quantity)
{
    return stringFormat("between %g and %g%s", quantity.range.min, quantity.range.max, quantity.unit);
}

} // namespace

/// A level without a possible pressure is left out whole, as a reader's record is: its values would lie
/// nowhere.
void TempDecode::Decoder::takeImpossibleValuesAsMissing(PartRead& part)
{
    const std::string name = "Part " + part.letters.substr(0, 1) + ": ";
    std::erase_if(part.levels, [&](const Level& level) {
        const auto pressure = level.field(Field::Pres);
        if (!pressure || levelPressure.range.holds(*pressure))
            return false;
        remark(name + "left out " + whichLevel(level) + ", since " + levelPressure.name +
               stringFormat(" of %g", *pressure) + levelPressure.unit + " is not " + between(levelPressure) +
               ".");
        return true;
    });
    for (Level& level : part.levels) {
        for (const DecodedQuantity& quantity : decodedQuantities) {
            const auto value = level.field(quantity.field);
            if (!value || quantity.range.holds(*value))
                continue;
            const bool dependent = quantity.madeWithIt && level.fields.erase(*quantity.madeWithIt) > 0;
            remark(name + whichLevel(level) + " holds " + quantity.name + stringFormat(" of %g", *value) +
                   quantity.unit + " that is not " + between(quantity) + ", which was taken as missing" +
                   (dependent ? quantity.withIt : "") + ".");
            level.fields.erase(quantity.field);
        }
    }
}

std::optional<double> TempDecode::Decoder::possibleSeaTemperature(double value)
{
    if (temperature.holds(value))
        return value;
    remark("Part " + partName() + ": the sea temperature of the group " +
           CodeGroupQueue::quoted(_groups.peek()) +
           stringFormat(", %g °C, is not between %g and %g °C, and was taken as missing.", value,
                        temperature.min, temperature.max));
    return std::nullopt;
}

} // namespace veyra
