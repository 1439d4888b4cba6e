#include "core/levels/Level.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <tuple>

namespace veyra {

using enum LevelFieldId;

namespace {

constexpr std::array<std::string_view, 35> typeNames = {
    "Standard",
    "Surface Thermodynamic",
    "Surface Winds",
    "Extrapolated Sfc Pressure",
    "Lowermost Thermodynamic",
    "Lowermost Winds",
    "Uppermost Thermodynamic",
    "Uppermost Winds",
    "110-100mb Temperature",
    "110-100mb Winds",
    "Tropopause",
    "Inversion Top",
    "Inversion Bottom",
    "Missing Temperature Top",
    "Missing Temperature Bottom",
    "Missing RH Top",
    "Missing RH Bottom",
    "Doubtful Altitude",
    "Doubtful Temperature",
    "Extrapolated Altitude",
    "Station Base Pressure",
    "Freezing",
    "GDL Temperature",
    "GDL RH",
    "GDL Wind Speed",
    "GDL Wind Direction",
    "Maximum Wind",
    "Wind Shear Above",
    "Wind Shear Below",
    "62626 Last Wind Altitude",
    "62626 150m Layer Mean Wind",
    "62626 Deep Layer Mean Wind",
    "62626 Mean BL Wind",
    "62626 SPG Location",
    "62626 REL Location",
};

constexpr std::array<std::string_view, 13> fieldNames = {
    "time", "pres", "tdry",     "rh",       "wspd",     "wdir",     "u",
    "v",    "alt",  "pres top", "pres bot", "latitude", "longitude"};

template <typename Enum>
std::string nameOf(Enum value, std::span<const std::string_view> names)
{
    const auto index = static_cast<std::size_t>(value);
    return std::string(index < names.size() ? names[index] : "Unknown");
}

/// The value of a field whether it is tagged or not.
std::optional<double> stored(const Level& level, LevelFieldId id)
{
    const LevelField* field = level.getField(id);
    return field ? std::optional(field->value()) : std::nullopt;
}

} // namespace

Level::Level(LevelType type, std::initializer_list<std::pair<LevelFieldId, std::optional<double>>> fields)
    : _type(type)
{
    for (const auto& [id, value] : fields)
        setField(id, value);
}

void Level::setField(LevelFieldId id, std::optional<double> value)
{
    if (value && std::isfinite(*value))
        _fields.try_emplace(id, id, 0).first->second.setValue(*value);
}

std::optional<double> Level::getFieldData(LevelFieldId id) const
{
    const LevelField* field = getField(id);
    return field && !field->tag() ? std::optional(field->value()) : std::nullopt;
}

LevelField* Level::getField(LevelFieldId id)
{
    const auto found = _fields.find(id);
    return found == _fields.end() ? nullptr : &found->second;
}

const LevelField* Level::getField(LevelFieldId id) const
{
    const auto found = _fields.find(id);
    return found == _fields.end() ? nullptr : &found->second;
}

bool Level::empty() const
{
    return !getFieldData(Tdry) && !getFieldData(RH) && !getFieldData(Wspd) && !getFieldData(Wdir);
}

std::string Level::LTname() const
{
    return nameOf(_type, typeNames);
}

std::string Level::LFname(LevelFieldId id)
{
    return nameOf(id, fieldNames);
}

bool Level::operator<(const Level& other) const
{
    const auto pres = stored(*this, Pres);
    const auto otherPres = stored(other, Pres);
    const bool bothHavePres = pres && otherPres;
    if (bothHavePres && *pres != *otherPres)
        return *pres < *otherPres;

    const auto time = stored(*this, Time);
    const auto otherTime = stored(other, Time);
    if (!time || !otherTime)
        return false;
    if (*time != *otherTime)
        return *time < *otherTime;
    return bothHavePres && _type < other._type;
}

bool Level::operator==(const Level& other) const
{
    const auto pres = stored(*this, Pres);
    return pres && pres == stored(other, Pres);
}

bool inMessageOrder(const Level& a, const Level& b)
{
    const auto key = [](const Level& level) {
        const auto pres = stored(level, Pres);
        const auto time = stored(level, Time);
        const int typeRank = pres ? static_cast<int>(level.levelType()) : 0;
        return std::tuple(!pres, pres.value_or(0), !time, time.value_or(0), typeRank);
    };
    return key(a) < key(b);
}

} // namespace veyra
