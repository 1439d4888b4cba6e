// A value of the QC series beyond what any sounding can have is missing in every product, as the readers of
// the products would take it; a value at the edge of the table stays. The controller decides it once, on the
// series that the table, the levels, the message and the diagram all take.
#include "DecodedBufr.h"
#include "ProductFixture.h"
#include "core/control/ImpossibleValues.h"
#include "core/levels/Levels.h"
#include "core/model/PhysicalLimits.h"
#include "core/model/Series.h"
#include "core/readers/ValueLimits.h"
#include "core/wmo/WMO.h"

#include <gmock/gmock.h>

#include <optional>

namespace veyra::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using enum Quantity;

// clang-format off
constexpr Quantity bounded[] = {Pres, Tdry, Rh0, Wspd, Wdir, W, Lat, Lon, Alt, GpsAlt, Dz, Sats, Dp};
// clang-format on

class SeriesBeyondTable : public testing::TestWithParam<Quantity> {
protected:
    /// The second of three samples, at 2 s, holds the value; the others lie within the table. The twin has
    /// no second sample, as a QC series holds none where a value is missing.
    static Series holding(std::optional<double> value)
    {
        const possible::Range range = possibleValues(GetParam())->range;
        const double inside = (range.min + range.max) / 2;
        Series series;
        series.appendValue(inside, 1);
        if (value)
            series.appendValue(*value, 2);
        series.appendValue(inside, 3);
        return series;
    }

    static std::vector<std::string> taken(Series& series)
    {
        const BoundedSeries table[] = {{&series, GetParam()}};
        return takeImpossibleAsMissing(table);
    }

    static std::vector<double> values(const Series& series)
    {
        std::vector<double> data;
        for (int i = 0; i < series.length(); ++i)
            data.push_back(series.data(i));
        return data;
    }
};

TEST_P(SeriesBeyondTable, StayAtTheEdgesOfTheTable)
{
    const possible::Range range = possibleValues(GetParam())->range;
    for (const double edge : {range.min, range.max, missingValue}) {
        Series series = holding(edge);
        const std::vector<double> before = values(series);
        EXPECT_THAT(taken(series), IsEmpty()) << edge;
        EXPECT_EQ(values(series), before) << edge;
    }
}

TEST_P(SeriesBeyondTable, AreMissingAsInTheTwinAndNamedOnce)
{
    const possible::Range range = possibleValues(GetParam())->range;
    const double step = std::max(1e-3, (range.max - range.min) * 1e-6);
    const Series twin = holding(std::nullopt);
    for (const double beyond : {range.min - step, range.max + step, -1e30}) {
        Series series = holding(beyond);
        const std::vector<std::string> notes = taken(series);
        ASSERT_EQ(notes.size(), 1u) << beyond;
        EXPECT_THAT(notes[0], HasSubstr(" that are not " + possibleValues(GetParam())->between(range) +
                                        " (one record, at 2.0 s), which every product gives as missing"));
        EXPECT_EQ(values(series), values(twin)) << beyond;
        EXPECT_EQ(series.time(1), 3) << beyond;
    }
}

INSTANTIATE_TEST_SUITE_P(Quantities, SeriesBeyondTable, testing::ValuesIn(bounded), [](const auto& quantity) {
    std::string name(possibleValues(quantity.param)->many);
    std::erase(name, ' ');
    return name;
});

TEST(ImpossibleValues, AreNamedOnceForEachQuantity)
{
    Series temperatures;
    Series speeds;
    for (const double time : {1.0, 2.0, 3.0}) {
        temperatures.appendValue(-101, time);
        speeds.appendValue(10, time);
    }
    const BoundedSeries table[] = {{&temperatures, Tdry}, {&speeds, Wspd}, {nullptr, Pres}};
    EXPECT_THAT(
        takeImpossibleAsMissing(table),
        testing::ElementsAre("The QC data hold temperatures that are not between -100 and 50 °C "
                             "(3 records, the first at 1.0 s), which every product gives as missing"));
}

/// A drop whose thermometer steps down to -99.9 °C for a minute: the dynamic adjustment overshoots the step
/// by more than a degree, beyond what any temperature can be.
Flight coldStep(bool stepped)
{
    Flight flight = drop({.startHeight = 14000});
    for (Record& record : flight.records)
        if (stepped && record.time >= 60 && record.time < 120)
            record.tdry = -99.9;
    return flight;
}

class QcBeyondTable : public ControlFixture {
protected:
    void expectNoTemperatureBeyondTable()
    {
        const Profile table = Profile::fromQC(control);
        for (const double tdry : table.tdry)
            EXPECT_TRUE(isMissing(tdry) || possible::temperature.holds(tdry)) << tdry;
        for (const Level& level : control.levels()->levels) {
            const auto tdry = level.getFieldData(LevelFieldId::Tdry);
            EXPECT_TRUE(!tdry || possible::temperature.holds(*tdry)) << *tdry;
        }

        std::ostringstream out;
        ASSERT_EQ(writeProduct(ProductFormat::Bufr, "product", out, {table, control, control.levels()}).error,
                  "");
        for (const double kelvin : DecodedBufr(out.str()).numbers("airTemperature"))
            EXPECT_TRUE(isMissing(kelvin) || possible::temperature.holds(kelvin - 273.15)) << kelvin;
    }

    /// What a reader says of the product, which names every value it takes as missing.
    std::string readBack(ProductFormat format)
    {
        std::ostringstream out;
        EXPECT_EQ(writeProduct(format, "product", out, {Profile::fromQC(control), control}).error, "");
        std::istringstream written(out.str());
        Registry rereadRegistry;
        VeyraConfigSet rereadConfig{rereadRegistry};
        EditorControl reread{rereadConfig, "Veyra test"};
        reread.getSounding("product" + std::string(extensionOf(format)), &written);
        EXPECT_TRUE(reread.isValid()) << extensionOf(format) << reread.getSndfileErrorMsg();
        return reread.getSndfileErrorMsg();
    }

    ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "86400"};
};

TEST_F(QcBeyondTable, KeepsEveryValueOfAWholeFlight)
{
    for (const Flight& flight : {coldStep(false), ascent({.burstHeight = 8000, .noise = 1}),
                                 drop({.noise = 1, .sensorLag = true, .cabinWarm = true, .spikes = 0.01})}) {
        process(flight);
        EXPECT_THAT(control.valuesTakenAsMissing(), IsEmpty());
        EXPECT_THAT(control.summaryItems("Products"), IsEmpty());
    }
}

TEST_F(QcBeyondTable, TakesTheTemperaturesItComputesBeyondTheTableAsMissingInEveryProduct)
{
    process(coldStep(true));
    expectNoTemperatureBeyondTable();
    // The readers of the drop's products hold them to the table; a Dresk file holds only ascents.
    for (const ProductFormat format : {ProductFormat::Csv, ProductFormat::JOV, ProductFormat::FRD})
        EXPECT_THAT(readBack(format), testing::Not(HasSubstr("taken as missing"))) << extensionOf(format);
    ASSERT_EQ(control.valuesTakenAsMissing().size(), 1u);
    EXPECT_THAT(control.valuesTakenAsMissing()[0], HasSubstr("The QC data hold temperatures that are not"));
    EXPECT_EQ(control.summaryItems("Products"), control.valuesTakenAsMissing());
}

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
