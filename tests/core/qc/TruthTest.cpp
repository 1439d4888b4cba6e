#include "QcRun.h"

#include <cmath>

namespace veyra::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

Record truthOf(const Value& sample, const Flight& flight)
{
    if (flight.ascending || !sample.testAttribute(Value::Surface))
        return flight.truthAt(sample.time());
    const Air sea = airAtHeight(0);
    return {.pres = sea.pres, .tdry = sea.tdry, .rh = sea.rh, .alt = 0};
}

double worstError(const Series& series, const Flight& flight, double Record::*quantity)
{
    EXPECT_GT(series.length(), 500) << series.id().name();
    const bool isAngle = quantity == &Record::lon;
    double worst = 0;
    for (const Value& sample : series) {
        const double error = sample.data() - truthOf(sample, flight).*quantity;
        EXPECT_TRUE(std::isfinite(error));
        worst = std::max(worst, std::abs(isAngle ? std::remainder(error, 360) : error));
    }
    return worst;
}

/// As a vector, from the speeds and directions that the products report.
double worstWindError(const QcRun& run, const Flight& flight)
{
    double worst = 0;
    for (const Value& speed : run["QCWspd"]) {
        const Record truth = flight.truthAt(speed.time());
        const Wind expected = Wind::from(truth.wspd, truth.wdir);
        const Wind found = Wind::from(speed.data(), run.at("QCWdir", speed.time()).data());
        worst = std::max(worst, std::hypot(found.u - expected.u, found.v - expected.v));
    }
    return worst;
}

struct Measured {
    const char* series;
    double Record::*quantity;
    bool Record::*checksumError;
    /// The humidity of the first minute is given up to the cabin.
    double goodFrom = 0;
};

constexpr Measured measured[] = {
    {"QCPres", &Record::pres, &Record::ptuError},  {"QCTdry", &Record::tdry, &Record::ptuError},
    {"QCRH", &Record::rh, &Record::ptuError, 60},  {"QCWspd", &Record::wspd, &Record::gpsError},
    {"QCGpsLon", &Record::lon, &Record::gpsError},
};

/// No planted fault is left, and most of the other samples are.
void expectOnlyFaultsRemoved(const QcRun& run, const Flight& flight)
{
    for (const auto& [series, quantity, checksumError, goodFrom] : measured) {
        double good = 0;
        double kept = 0;
        for (const Record& record : flight.records) {
            const auto isHere = [&, wanted = quantity](const Spike& spike) {
                return spike.quantity == wanted && spike.time == record.time;
            };
            if (record.*checksumError || std::ranges::any_of(flight.spikes, isHere)) {
                EXPECT_FALSE(run.has(series, record.time)) << series << " at " << record.time;
            } else if (record.time >= goodFrom) {
                ++good;
                kept += run.has(series, record.time);
            }
        }
        EXPECT_GT(kept / good, 0.9) << series;
    }
}

struct Case {
    const char* name;
    double lon;
    std::uint64_t seed;
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

class RoughDrop : public testing::TestWithParam<Case> {};

TEST_P(RoughDrop, ComesOutAsTheAirWas)
{
    const Flight flight = drop({.lon = GetParam().lon,
                                .noise = 1,
                                .seed = GetParam().seed,
                                .sensorLag = true,
                                .cabinWarm = true,
                                .checksumErrors = 0.01,
                                .spikes = 0.01});
    ASSERT_GT(flight.spikes.size(), 50U);
    const QcRun run(flight);

    expectOnlyFaultsRemoved(run, flight);
    EXPECT_LT(worstError(run["QCAltUp"], flight, &Record::alt), 12);
    EXPECT_LT(worstError(run["QCAltDn"], flight, &Record::alt), 12);
    EXPECT_LT(worstError(run["QCPres"], flight, &Record::pres), 1);
    EXPECT_LT(worstError(run["QCTdry"], flight, &Record::tdry), 0.5);
    EXPECT_LT(worstError(run["QCRH"], flight, &Record::rh), 2);
    EXPECT_LT(worstWindError(run, flight), 1);
    EXPECT_LT(worstError(run["QCDz"], flight, &Record::dz), 2);
    EXPECT_LT(worstError(run["QCLat"], flight, &Record::lat), 0.001);
    EXPECT_LT(worstError(run["QCLon"], flight, &Record::lon), 0.001);
    EXPECT_LT(worstError(run["QCGpsLon"], flight, &Record::lon), 0.00001);
    for (const Value& lon : run["QCLon"])
        ASSERT_LE(std::abs(lon.data()), 180);
    EXPECT_THAT(run.flaggedTimes("RawLon", Value::BuddyCheck), IsEmpty());
    EXPECT_THAT(run.flaggedTimes("RawLon", Value::FilterCheck), IsEmpty());
    EXPECT_NEAR(run.sounding.getRawTermPres().value(), seaLevelPressure, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Truth, RoughDrop,
                         testing::Values(Case{"Atlantic", -58.5, 1}, Case{"OtherFaults", -58.5, 2},
                                         Case{"AcrossTheMeridian", 179.98, 3}),
                         testing::PrintToStringParamName());

TEST(Truth, IsRecoveredFromARoughAscent)
{
    const Flight flight = ascent({.noise = 1, .sensorLag = true, .spikes = 0.01});
    const QcRun run(flight);

    EXPECT_EQ(run.sounding.qcErrorMsg(), "");
    expectOnlyFaultsRemoved(run, flight);
    EXPECT_LT(worstError(run["QCTdry"], flight, &Record::tdry), 0.5);
    EXPECT_LT(worstError(run["QCRH"], flight, &Record::rh), 2);
    EXPECT_LT(worstWindError(run, flight), 1);
    // The noise of the barometer is worth metres only below the stratosphere.
    Series heights = run["QCAltUp"];
    heights.timeTrimRight(3000);
    EXPECT_LT(worstError(heights, flight, &Record::alt), 12);
}

TEST(Truth, IsNearerWithTheDynamicCorrections)
{
    const Flight flight = drop({.sensorLag = true});
    const QcRun plain(flight, {{"TdryDynCor", 0}, {"WindDynCor", 0}});
    const double laggingTdry = worstError(plain["QCTdry"], flight, &Record::tdry);

    for (const double theoreticalVentilation : {0, 1}) {
        const QcRun corrected(flight, {{"UseTheoryVentRate", theoreticalVentilation}});
        EXPECT_LT(worstError(corrected["QCTdry"], flight, &Record::tdry), 0.7 * laggingTdry);
        EXPECT_LT(worstWindError(corrected, flight), 0.5 * worstWindError(plain, flight));
    }
}

TEST(Truth, ACleanDropReportsNothing)
{
    for (const double rate : {1, 2, 4}) {
        const QcRun run(drop({.rate = rate, .noise = 1}));
        EXPECT_FALSE(run.sounding.qcError()) << rate << " Hz: " << run.sounding.qcErrorMsg();
        EXPECT_THAT(run.items("Post-splash Test"), IsEmpty());
        EXPECT_THAT(run.items("Fast Fall Test"),
                    ElementsAre("Number of points with excessive fall rate:0",
                                "Percentage of points with excessive fall rate: 0",
                                "Sounding diagnosed as a fast fall: No"));
    }
}

TEST(Truth, AFastFallIsReportedBeforeAFloatingSonde)
{
    const QcRun run(drop({.noise = 1, .fastFall = true, .floatingSeconds = 20}));

    EXPECT_TRUE(run.sounding.qcError());
    EXPECT_EQ(run.sounding.qcErrorMsg(), "- This appears to be a fast fall sounding.\n"
                                         "- This sounding appears to contain post-splash data. "
                                         "Please remove post-splash data by setting end-of-drop time.\n");
    EXPECT_THAT(run.items("Fast Fall Test"),
                Contains(R"(Sounding diagnosed as a fast fall: <b><font color="red">Yes</font></b>)"));
}

TEST(Truth, AFloatingSondeIsMendedByTheEndOfDropTime)
{
    const Flight flight = drop({.noise = 1, .floatingSeconds = 60});
    QcRun run(flight);
    EXPECT_THAT(run.sounding.qcErrorMsg(), HasSubstr("post-splash data"));
    EXPECT_THAT(run.items("Post-splash Test"), ElementsAre(StartsWith("Floating sonde detected")));
    // Afloat there is no ventilation, which must not blow up the lag correction.
    EXPECT_LT(worstError(run["QCTdry"], flight, &Record::tdry), 1.5);

    run.process({{"LastDataTimeOverride", flight.splashTime - 0.5}});
    EXPECT_EQ(run.sounding.qcErrorMsg(), "");
    EXPECT_LT(worstError(run["QCAltUp"], flight, &Record::alt), 12);
}

} // namespace
} // namespace veyra::test
