#include "core/tempdecode/Decoder.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <cmath>

namespace veyra {

/// The figures hhh leave out the leading figure of the height. It is `base + hhh × unit` metres, and a
/// thousand units less when hhh exceeds `wrapAbove`.
struct MandatoryInfo {
    std::string_view code;
    double pressure;
    int unit;
    int base;
    int wrapAbove = 999;
    /// The usual height above the standard level below, where a deep low can shift the thousands.
    int thickness = 0;
};

namespace {

// clang-format off
constexpr MandatoryInfo partATable[] = {
    // code  hPa  unit   base  wrapAbove  thickness
    {"00", 1000,    1,      0},
    {"92",  925,    1,      0,   999,       650},
    {"85",  850,    1,   1000,   999,       700},
    {"70",  700,    1,   3000,   500,      1600},
    {"50",  500,   10,      0},
    {"40",  400,   10,      0},
    {"30",  300,   10,  10000,   500},
    {"25",  250,   10,  10000,   500},
    {"20",  200,   10,  10000},
    {"15",  150,   10,  10000},
    {"10",  100,   10,  10000},
};

constexpr MandatoryInfo partCTable[] = {
    {"70",   70,   10,  10000},
    {"50",   50,   10,  20000,   500},
    {"30",   30,   10,  20000},
    {"20",   20,   10,  20000},
    {"10",   10,   10,  30000,   500},
    {"07",    7,   10,  30000,   800}, // below 30 km in the polar night
    {"05",    5,   10,  30000},
    {"03",    3,   10,  40000,   500},
    {"02",    2,   10,  40000,   500},
    {"01",    1,   10,  50000,   500},
};
// clang-format on

/// Metres. `below` is the height, given or estimated, of the standard level next below.
double mandatoryHeight(const MandatoryInfo& info, int hhh, std::optional<double> below)
{
    if (info.pressure == 1000 && hhh >= 500)
        return 500 - hhh; // below sea level
    if (info.thickness != 0 && below)
        return hhh + 1000 * std::round((*below + info.thickness - hhh) / 1000);
    return info.base + info.unit * (hhh > info.wrapAbove ? hhh - 1000 : hhh);
}

/// The height of the last of `levels`, or where a lower one with a height and the usual thicknesses put it.
/// A level whose height was left out must not make the next one guess its thousands.
std::optional<double> heightBelow(const std::vector<TempDecode::Level>& levels,
                                  std::span<const MandatoryInfo> table)
{
    double thickness = 0;
    for (std::size_t i = levels.size(); i-- > 0;) {
        if (const auto height = levels[i].field(TempDecode::LEVEL_FIELD::Height))
            return *height + thickness;
        if (table[i].thickness == 0)
            return std::nullopt;
        thickness += table[i].thickness;
    }
    return std::nullopt;
}

/// Whether air between `coldest` (K) and 310 K can make a layer of this thickness (m) between two pressures.
bool canSpan(double thickness, double bottom, double top, double coldest)
{
    constexpr double rOverG = 29.27; // m/K
    constexpr double rounding = 10;  // m, of the coded heights and pressures
    const double metresPerKelvin = rOverG * std::log(bottom / top);
    return thickness >= coldest * metresPerKelvin - rounding && thickness <= 310 * metresPerKelvin + rounding;
}

/// In the deepest lows 925 hPa lies below the sea, and the table puts 850 and 700 hPa a thousand metres too
/// high. The 500 hPa height, which is coded in full, gives that away; failing it, the pressure at sea level.
void correctDeepLow(std::vector<TempDecode::Level>& partA, std::optional<double> seaLevelPressure)
{
    using enum TempDecode::LEVEL_FIELD;
    constexpr std::size_t at850 = 2, at700 = 3, at500 = 4;
    const auto height = [&](std::size_t i) {
        return i < partA.size() ? partA[i].field(Height) : std::nullopt;
    };

    const std::size_t lowest = height(at850) ? at850 : at700;
    if (!height(lowest) || height(lowest - 1))
        return;

    // Air over the sea is seldom colder than 240 K, but a polar low can bring it near that.
    const bool tooHigh = height(at700) && height(at500)
                             ? canSpan(*height(at500) - (*height(at700) - 1000), 700, 500, 220)
                             : seaLevelPressure && canSpan(*height(lowest) - 1000, *seaLevelPressure,
                                                           partATable[lowest].pressure, 240);
    for (std::size_t i = lowest; tooHigh && i <= at700 && height(i); ++i)
        partA[i].fields[Height] -= 1000;
}

} // namespace

void TempDecode::Decoder::decodeSections2To4()
{
    if (_part == Part::C && _windLimit == 10) {
        // Id 1 stands for 10 hPa and everything above it, so only the groups can tell how far the winds go:
        // as far up as sections 2 to 4 still decode, with every direction one of code table 0877.
        // A wind group read out of step gives a direction of more than 360 degrees, which is remarked.
        const std::size_t start = _groups.position();
        std::vector<Level>& levels = _partsRead.back().levels;
        const auto filed = static_cast<std::ptrdiff_t>(levels.size());
        const std::size_t remarks = _message._skipped.size();
        for (auto top = std::rbegin(partCTable); top->pressure < _windLimit; ++top) {
            try {
                decodeSection2(top->pressure);
                decodeSection3();
                decodeSection4();
                if (_message._skipped.size() == remarks)
                    return;
            } catch (const TempDecodeError&) {
                // A damaged group is damaged in every reading, and is named as such.
                if (!_groups.empty() && !atWords())
                    needFigures();
            }
            _groups.rewind(start);
            levels.erase(levels.begin() + filed, levels.end());
            _message._skipped.resize(remarks);
        }
    }
    decodeSection2(_windLimit);
    decodeSection3();
    decodeSection4();
}

/// A standard level below the surface has its height alone: a temperature there is a damaged figure, in the
/// level or in the surface pressure. Both stay, and the level is named.
void TempDecode::Decoder::noteLevelsBelowTheSurface(const std::vector<Level>& levels, const Level& surface)
{
    const auto ground = surface.field(Field::Pres);
    std::vector<double> below;
    for (const Level& level : levels)
        if (ground && level.field(Field::Tdry) && *level.field(Field::Pres) > *ground)
            below.push_back(*level.field(Field::Pres));
    if (below.size() == 1)
        remark(
            "Part " + partName() +
            stringFormat(": the %g hPa level has a temperature, though it lies below the surface at %g hPa.",
                         below.front(), *ground));
    else if (below.size() > 1)
        remark("Part " + partName() +
               stringFormat(
                   ": the %zu standard levels from %g to %g hPa have a temperature, though they lie below "
                   "the surface at %g hPa.",
                   below.size(), below.front(), below.back(), *ground));
}

/// Each standard level lies above the one before it, so that a height that does not rise is a damaged
/// figure, there or in the level below. Which of the two cannot be told, so both stay and the level is named.
void TempDecode::Decoder::noteFallingHeights()
{
    const Level* below = nullptr;
    for (const Level& level : _partsRead.back().levels) {
        const auto height = level.field(Field::Height);
        if (level.type != Type::Mandatory || !height)
            continue;
        if (below && *height <= *below->field(Field::Height))
            remark("Part " + partName() +
                   stringFormat(
                       ": the %g hPa level has a height of %g m, not above the %g m of the %g hPa level.",
                       *level.field(Field::Pres), *height, *below->field(Field::Height),
                       *below->field(Field::Pres)));
        below = &level;
    }
}

void TempDecode::Decoder::decodeSection2(double windLimit)
{
    if (atEndOfSection2())
        return;
    for (Level& level : _part == Part::A ? decodeLevelsOfPartA() : decodeLevelsOfPartC(windLimit))
        if (level.fields.size() > level.fields.count(Field::Pres))
            addLevel(std::move(level));
}

std::vector<TempDecode::Level> TempDecode::Decoder::decodeLevelsOfPartA()
{
    const Level surface = decodeSurface();
    std::vector<Level> levels = decodeStandardLevels(partATable, _windLimit);

    const WMO_MESSAGE_TYPE type = _message._messageType;
    const bool atSea = type == WMO_MESSAGE_TYPE::TempShip || type == WMO_MESSAGE_TYPE::TempDrop;
    correctDeepLow(levels, atSea ? surface.field(Field::Pres) : std::nullopt);
    noteLevelsBelowTheSurface(levels, surface);

    levels.insert(levels.begin(), surface);
    return levels;
}

std::vector<TempDecode::Level> TempDecode::Decoder::decodeLevelsOfPartC(double windLimit)
{
    std::vector<Level> levels = decodeStandardLevels(partCTable, windLimit);
    // With a wind group too many the reading is out of step. It then ends neither where section 3 begins
    // nor, after the whole table, where another section or part does.
    const bool whole = levels.size() == std::size(partCTable);
    if (windLimit < _windLimit && !atSection3() && !(whole && atEndOfSignificantLevels()))
        _groups.throwErrorMsg("The standard levels are out of step.");
    return levels;
}

TempDecode::Level TempDecode::Decoder::decodeSurface()
{
    needMandatory("99", "the surface");
    Level level{Type::Surface};
    decodePPP(level);
    decodeTTTDD(level);
    decodeDDFFF(level);
    return level;
}

/// One level for each entry of the table, as far as the section goes.
std::vector<TempDecode::Level> TempDecode::Decoder::decodeStandardLevels(std::span<const MandatoryInfo> table,
                                                                         double windLimit)
{
    std::vector<Level> levels;
    for (const MandatoryInfo& info : table) {
        if (atEndOfSection2())
            break;
        needMandatory(info.code, stringFormat("the %g hPa level", info.pressure));
        Level level{Type::Mandatory, {{Field::Pres, info.pressure}}};
        if (const auto hhh = figures(2, 3)) {
            level.fields[Field::Height] = mandatoryHeight(info, *hhh, heightBelow(levels, table));
        }
        _groups.skipTokens();

        // Read whatever it holds: one from -88.0 to -88.9 °C begins like section 3.
        decodeTTTDD(level);

        // No direction is coded 88: that is section 3, after a last level with one group too few. Which of
        // the temperature and the wind is there cannot be told, so neither is read.
        if (info.pressure >= windLimit && _groups.peek().starts_with("88")) {
            leaveOutTemperature(level);
        } else if (info.pressure >= windLimit) {
            const bool guessing = windLimit < _windLimit && info.pressure < _windLimit;
            if (guessing && !atWindGroup())
                _groups.throwErrorMsg("A wind group was expected.");
            decodeDDFFF(level);
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

void TempDecode::Decoder::leaveOutTemperature(Level& level)
{
    if (!level.fields.erase(Field::Tdry))
        return;
    level.fields.erase(Field::Dp);
    remark("Part " + partName() +
           stringFormat(": left out the temperature of the %g hPa level, which has one group where it has a "
                        "temperature and a wind group, and which of the two it is cannot be told.",
                        *level.field(Field::Pres)));
}

/// `level` names what the group stands for, as "the 925 hPa level".
void TempDecode::Decoder::needMandatory(std::string_view code, const std::string& level) const
{
    _groups.needTokens(2);
    needFigures();
    if (!_groups.peek().starts_with(code))
        _groups.throwErrorMsg("The mandatory significant observation is incorrectly coded: " + level + " (" +
                              std::string(code) + (code == "99" ? "PPP" : "hhh") + ") was expected as " +
                              placeOfGroup() + ".");
}

bool TempDecode::Decoder::atEndOfSection2() const
{
    return atEndOfPart() || atWords() || _groups.peek().starts_with("88");
}

/// 88999, or a tropopause at a pressure or none.
bool TempDecode::Decoder::atSection3() const
{
    const std::string_view group = _groups.peek();
    const std::string_view ppp = slice(group, 2);
    return group.size() == 5 && group.starts_with("88") &&
           (ppp == "///" || std::all_of(ppp.begin(), ppp.end(), isDigit));
}

/// False for the groups that can follow section 2, although some would read as a wind.
bool TempDecode::Decoder::atWindGroup() const
{
    const std::string_view group = _groups.peek();
    return group.size() == 5 && group != "31313" && std::all_of(group.begin(), group.end(), isFigure) &&
           figures(0, 2).value_or(0) <= 36;
}

} // namespace veyra
