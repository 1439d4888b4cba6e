// A value of the QC table beyond what any sounding can have is missing in every product, as the readers of
// the products would take it; a value at the edge of the table stays. Each product of the table with such a
// value is that of its twin, the table with the value missing from the start.
#include "ProductFixture.h"
#include "core/model/PhysicalLimits.h"

#include <gmock/gmock.h>

#include <cmath>

namespace veyra::test {
namespace {

using testing::HasSubstr;

struct Bounded {
    const char* name;
    Profile::Column Profile::*column;
    possible::Range range;
};

// clang-format off
constexpr Bounded bounded[] = {
    {"pres",   &Profile::pres,   possible::pressure},
    {"tdry",   &Profile::tdry,   possible::temperature},
    {"rh",     &Profile::rh,     possible::sensorHumidity},
    {"wspd",   &Profile::wspd,   possible::windSpeed},
    {"wdir",   &Profile::wdir,   possible::windDirection},
    {"w",      &Profile::w,      possible::verticalWind},
    {"lat",    &Profile::lat,    possible::latitude},
    {"lon",    &Profile::lon,    possible::longitude},
    {"alt",    &Profile::alt,    possible::height},
    {"gpsAlt", &Profile::gpsAlt, possible::height},
    {"dz",     &Profile::dz,     possible::ascentRate},
    {"sats",   &Profile::sats,   possible::satellitesInView},
};
// clang-format on

constexpr ProductFormat tableFormats[] = {ProductFormat::Dresk, ProductFormat::Csv, ProductFormat::JOV,
                                          ProductFormat::FRD, ProductFormat::Netcdf};

class ValuesBeyondTable : public ProductFixture, public testing::WithParamInterface<Bounded> {
protected:
    /// The fixture's second row, the first record, holds the value.
    static constexpr std::size_t row = 1;

    Profile holding(double value) const
    {
        Profile table = profile;
        (table.*GetParam().column)[row] = value;
        return table;
    }

    std::string product(ProductFormat format, const Profile& table)
    {
        std::ostringstream out;
        EXPECT_EQ(writeProduct(format, "product", out, {table, control}).error, "");
        return out.str();
    }
};

TEST_P(ValuesBeyondTable, StayAtTheEdgesOfTheTable)
{
    for (const double edge : {GetParam().range.min, GetParam().range.max}) {
        Profile table = holding(edge);
        const Profile untouched = table;
        EXPECT_THAT(table.takeImpossibleAsMissing(), testing::IsEmpty()) << edge;
        for (const ProductFormat format : tableFormats)
            EXPECT_EQ(product(format, table), product(format, untouched))
                << extensionOf(format) << " " << edge;
    }
}

TEST_P(ValuesBeyondTable, AreMissingInEveryProductAndNamed)
{
    const double step = std::max(1e-3, (GetParam().range.max - GetParam().range.min) * 1e-6);
    const Profile twin = holding(missingValue);
    for (const double beyond : {GetParam().range.min - step, GetParam().range.max + step}) {
        Profile table = holding(beyond);
        const std::vector<std::string> notes = table.takeImpossibleAsMissing();
        ASSERT_EQ(notes.size(), 1u) << beyond;
        EXPECT_THAT(notes[0], HasSubstr("(one record, at 2.0 s), which every product gives as missing"));
        for (const ProductFormat format : tableFormats)
            EXPECT_EQ(product(format, table), product(format, twin)) << extensionOf(format) << " " << beyond;
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, ValuesBeyondTable, testing::ValuesIn(bounded),
                         [](const auto& column) { return std::string(column.param.name); });

TEST(ComputedDewPoints, BeyondWhatADewPointCanBeAreMissing)
{
    // At 1 % over -90 °C the formula gives a dew point far below -150 °C; at 50 % over 20 °C one of 9.27 °C
    // by Magnus.
    const Profile table{.time = {0, 1}, .tdry = {-90, 20}, .rh = {1e-6, 50}};
    const Profile::Column dewPoints = table.dewPoints();
    EXPECT_EQ(dewPoints[0], missingValue);
    EXPECT_NEAR(dewPoints[1], 9.27, 0.05);
}

} // namespace
} // namespace veyra::test
