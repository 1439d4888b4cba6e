// What the products' readers refuse, no product holds: a value of the QC table beyond what any sounding can
// have, as quality control can make one where it corrects or fills in, is missing in every product.
#include "core/control/Profile.h"
#include "core/met/DerivedArrays.h"
#include "core/readers/ValueLimits.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

using enum Quantity;

struct BoundedColumn {
    Profile::Column Profile::*column;
    Quantity quantity; ///< whose range the readers hold it to
};

// clang-format off
constexpr BoundedColumn boundedColumns[] = {
    {&Profile::pres,   Pres},
    {&Profile::tdry,   Tdry},
    {&Profile::rh,     Rh0},
    {&Profile::wspd,   Wspd},
    {&Profile::wdir,   Wdir},
    {&Profile::w,      W},
    {&Profile::lat,    Lat},
    {&Profile::lon,    Lon},
    {&Profile::alt,    Alt},
    {&Profile::gpsAlt, GpsAlt},
    {&Profile::dz,     Dz},
    {&Profile::sats,   Sats},
    {&Profile::dp,     Dp},
};
// clang-format on

/// The times of the rows whose value it took out.
std::vector<double> takeOut(Profile::Column& column, possible::Range range, const Profile::Column& times)
{
    std::vector<double> taken;
    for (std::size_t row = 0; row < column.size(); ++row) {
        // What is no finite number every product gives as missing by itself.
        if (isMissing(column[row]) || !std::isfinite(column[row]) || range.holds(column[row]))
            continue;
        column[row] = missingValue;
        taken.push_back(Profile::at(times, row));
    }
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

std::vector<std::string> Profile::takeImpossibleAsMissing()
{
    std::vector<std::string> notes;
    for (const BoundedColumn& bounded : boundedColumns) {
        const PossibleValues* possible = possibleValues(bounded.quantity);
        if (const std::vector<double> taken = takeOut(this->*bounded.column, possible->range, time);
            !taken.empty())
            notes.push_back(sentence(*possible, taken));
    }
    return notes;
}

Profile::Column Profile::dewPoints() const
{
    return possibleDewPoints(makeDp(tdry, rh));
}

Profile::Column Profile::possibleDewPoints(Column dewPoints)
{
    std::ranges::replace_if(
        dewPoints, [](double value) { return !possible::dewPoint.holds(value); }, missingValue);
    return dewPoints;
}

} // namespace veyra
