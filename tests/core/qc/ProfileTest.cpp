#include "QcRun.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace veyra::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

TEST(Offsets, ShiftWhatTheSondeMeasured)
{
    const Options untouched = {{"PresSmoothWL", 0}, {"WindVVPresWL", 0}, {"BlendLength", 0},
                               {"TdrySmoothWL", 0}, {"RHSmoothWL", 0},   {"TdryDynCor", 0}};
    QcRun run(lowDrop(), untouched);
    run.process({{"PresOffset", 0.5}, {"TdryOffset", -0.25}, {"RHOffset", 2}});
    const struct {
        const char* qc;
        const char* raw;
        double offset;
    } cases[] = {{"QCPres", "RawPres", 0.5},
                 {"QCVVPres", "RawPres", 0.5},
                 {"QCTdry", "RawTdry", -0.25},
                 {"QCRH", "RawRH", 2}};
    const double last = run["RawPres"].back().time();
    for (const auto& [qc, raw, offset] : cases) {
        EXPECT_EQ(run[qc].front(), run[raw].front());
        EXPECT_EQ(run.at(qc, last).data(), run.at(raw, last).data() + offset) << qc;
    }
}

TEST(Smoothing, OfADropGivesWayToALighterOneAtTheEnd)
{
    const Flight flight = lowDrop({.noise = 1});
    const double end = flight.records.back().time;
    const auto smoothed = [&](double wavelength, double blendLength) {
        return std::make_unique<QcRun>(flight, Options{{"PresSmoothWL", wavelength},
                                                       {"WindSmoothWL", wavelength},
                                                       {"BlendLength", blendLength},
                                                       {"WindBuddySlope", 99},
                                                       {"WindDynCor", 0}});
    };
    const auto blended = smoothed(10, 4);
    const auto heavy = smoothed(10, 0);
    const auto light = smoothed(4, 0);
    for (const char* name : {"QCPres", "QCU", "QCV"}) {
        for (const auto& [before, weight] : {std::pair{5, 1.0}, {4, 1.0}, {1, 0.25}, {0, 0.0}}) {
            const double a = heavy->at(name, end - before).data();
            const double b = light->at(name, end - before).data();
            EXPECT_NE(a, b);
            EXPECT_DOUBLE_EQ(blended->at(name, end - before).data(), weight * a + (1 - weight) * b) << name;
        }
    }

    EXPECT_EQ(smoothed(10, 999)->sounding.qcErrorMsg(), "- Final smoothing failed for blended pressure\n"
                                                        "- Final smoothing failed for Uprime winds\n");
}

TEST(VerticalWind, IsWhatTheParachuteDoesNotExplain)
{
    // The sonde falls 1.8 times as fast as it should.
    const Flight flight = lowDrop({.fastFall = true});
    QcRun run(flight);
    EXPECT_NEAR(run.at("QCW", 30).data(), flight.truthAt(30).dz * 0.8 / 1.8, 0.1);

    run.process({{"DropSondeMass", 400 * 1.8 * 1.8}});
    EXPECT_NEAR(run.at("QCW", 30).data(), 0, 0.2);
    EXPECT_FALSE(run.sounding.qcError());

    run.process({{"WindDisableW", 1}});
    EXPECT_TRUE(run["QCW"].empty());
    EXPECT_THAT(run.items("QC for Winds"), Contains("Vertical winds not calculated"));
}

TEST(Surface, IsExtrapolatedFromTheLastFrame)
{
    const Flight flight = lowDrop({.sensorLag = true});
    const Record& last = flight.truth.back();
    const Air below = airAtHeight(last.alt + 0.54 * last.dz);
    const QcRun run(flight);

    for (const auto& [name, value] : {std::pair{"QCTime", last.time + 0.54},
                                      {"QCPres", below.pres},
                                      {"QCTdry", last.tdry},
                                      {"QCRH", last.rh},
                                      {"QCAltUp", 0}}) {
        EXPECT_NEAR(run[name].back().data(), value, 0.05) << name;
        EXPECT_EQ(run[name].back().time(), last.time + 0.54) << name;
        EXPECT_EQ(run[name].back().attributes(), Value::Surface) << name;
    }
    EXPECT_THAT(run.items("Surface Observation"),
                ElementsAre("Splash time (time of the last usable frame): 113.00s",
                            "Extrapolated surface time: 113.54s", "Fall distance from last frame: 6.9m",
                            "Extrapolated surface pressure: 1012.1mb",
                            "Extrapolated surface temperature: 27.5C", "Extrapolated surface rh: 77.6%"));
}

TEST(Surface, IsMadeOnlyOfRecentSamples)
{
    const struct {
        double Record::*quantity;
        double lostSeconds;
        std::vector<std::string> withSurface;
    } cases[] = {
        {&Record::rh, 1.5, {"QCPres", "QCTdry", "QCRH"}},
        {&Record::rh, 1.75, {"QCPres", "QCTdry"}},
        {&Record::tdry, 1.75, {"QCPres"}},
        {&Record::pres, 10, {"QCPres", "QCTdry", "QCRH"}},
        {&Record::pres, 10.25, {}},
    };
    for (const auto& [quantity, lostSeconds, withSurface] : cases) {
        Flight flight = lowDrop();
        blank(flight, quantity, flight.records.back().time - lostSeconds + 0.1);
        const QcRun run(flight);
        std::vector<std::string> found;
        for (const char* name : {"QCPres", "QCTdry", "QCRH"})
            if (run[name].back().testAttribute(Value::Surface))
                found.emplace_back(name);
        EXPECT_EQ(found, withSurface) << lostSeconds;
        EXPECT_EQ(run.sounding.getRawTermPres().has_value(), !withSurface.empty());
    }
}

TEST(Surface, IsNotTakenForGrantedWhenThePressuresEndEarly)
{
    // Without a witness of where they ended, the last pressure stands for the surface.
    Flight flight = lowDrop();
    blank(flight, &Record::pres, flight.records.back().time - 29.9);
    blank(flight, &Record::gpsAlt);
    flight.launch.gpsAlt = missingValue;
    QcRun run(flight, {{"IgnoreLaunchAlt", 1}, {"UseIgnoredLaunch", 0}});
    EXPECT_EQ(run.sounding.qcErrorMsg(), "- The pressures end 30s before the other data, "
                                         "but the last one is taken as the surface pressure.\n");

    run.process({{"DropsondeHitSfc", 0}, {"IgnoreLaunchAlt", 0}});
    EXPECT_EQ(run.sounding.qcErrorMsg(), "");
    EXPECT_NEAR(run.sounding.getAltSeries()->interpolate(50, 0).value(), flight.truthAt(50).alt, 3);

    // On the sea the pressures go on, although none of them passes the monotonic check.
    Flight afloat = lowDrop({.floatingSeconds = 30});
    for (Record& record : afloat.records)
        record.pres -= 0.01 * std::max(0.0, record.time - afloat.splashTime);
    const QcRun floating(afloat);
    ASSERT_LT(floating["QCPres"].back().time(), afloat.splashTime + 15);
    EXPECT_THAT(floating.sounding.qcErrorMsg(), Not(HasSubstr("pressures end")));
}

/// The whole troposphere with its noise, up to where the truth reaches `height`: the sonde fell silent there.
Flight dropEndingAt(double height, FlightPlan plan = {.noise = 1})
{
    Flight flight = drop(plan);
    while (flight.truth.back().alt < height) {
        flight.truth.pop_back();
        flight.records.pop_back();
    }
    return flight;
}

double worstHeightError(const Series& heights, const Flight& flight)
{
    double worst = 0;
    for (const Value& sample : heights)
        worst = std::max(worst, std::abs(sample.data() - flight.truthAt(sample.time()).alt));
    return worst;
}

TEST(Surface, IsNotInventedUnderADropThatEndsInMidAir)
{
    for (const double height : {1500.0, 6700.0}) {
        SCOPED_TRACE(height);
        const Flight flight = dropEndingAt(height);
        const Record& last = flight.truth.back();
        QcRun run(flight);

        EXPECT_THAT(run.flaggedTimes("QCPres", Value::Surface), IsEmpty());
        EXPECT_EQ(run.sounding.getRawTermPres(), std::nullopt);
        EXPECT_TRUE(run["QCAltUp"].empty());
        const Series& heights = *run.sounding.getAltSeries();
        EXPECT_EQ(heights.id().name(), "QCAltDn");
        EXPECT_EQ(heights.back().time(), last.time);
        EXPECT_LT(worstHeightError(heights, flight), 25);

        double pres = 0;
        double alt = 0;
        ASSERT_EQ(
            std::sscanf(run.sounding.qcErrorMsg().c_str(),
                        "- The data end at %lfmb and %lfm, above the surface: no surface was assumed.\n",
                        &pres, &alt),
            2)
            << run.sounding.qcErrorMsg();
        EXPECT_NEAR(pres, last.pres, 0.5);
        EXPECT_NEAR(alt, last.alt, 25);
        EXPECT_EQ(run.sounding.qcErrorMsg(), "- " + run.items("Surface Observation").at(0) + "\n");
    }
}

/// The pressures, temperatures and humidities end while the GPS goes on: the heights cannot start from the
/// surface at the last pressure, which was still in the air.
TEST(Surface, IsNotPlacedWhereThePressuresEndInTheAir)
{
    const auto ptuFlaggedBad = [](double seconds) {
        return [=](Flight& flight) {
            for (Record& record : flight.records)
                record.ptuError = record.time > flight.records.back().time - seconds;
        };
    };
    // The data end with the GPS.
    const auto ptuEndsAt = [](double pres, double gpsEnd) {
        return [=](Flight& flight) {
            for (std::size_t i = 0; i < flight.records.size(); ++i)
                if (flight.truth[i].pres > pres)
                    for (double Record::*quantity : {&Record::pres, &Record::tdry, &Record::rh})
                        flight.records[i].*quantity = missingValue;
            while (flight.truth.back().alt < gpsEnd) {
                flight.truth.pop_back();
                flight.records.pop_back();
            }
        };
    };
    const struct {
        const char* name;
        std::function<void(Flight&)> change;
    } cases[] = {
        {"PTU flagged bad for the last 65 s, GPS on to the sea", ptuFlaggedBad(65)},
        {"PTU flagged bad for the last 30 s, GPS on to the sea", ptuFlaggedBad(30)},
        {"no PTU below 851.5 hPa, GPS on to 757 m", ptuEndsAt(851.5, 757)},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Flight flight = drop({.noise = 1});
        change(flight);
        QcRun run(flight);

        EXPECT_THAT(run.flaggedTimes("QCPres", Value::Surface), IsEmpty());
        EXPECT_TRUE(run["QCAltUp"].empty());
        const Series& heights = *run.sounding.getAltSeries();
        EXPECT_EQ(heights.id().name(), "QCAltDn");
        EXPECT_LT(worstHeightError(heights, flight), 25);
        const auto at500 = run["QCPres"].interpTime(500);
        ASSERT_TRUE(at500);
        EXPECT_NEAR(heights.interpolate(*at500, 60).value(), airAtPressure(500).height, 30);

        const Value& last = run["QCPres"].back();
        double pres = 0;
        double alt = 0;
        double lost = 0;
        ASSERT_EQ(std::sscanf(run.sounding.qcErrorMsg().c_str(),
                              "- The pressures end at %lfmb and %lfm, %lfs before the other data, above the "
                              "surface: no surface was assumed.\n",
                              &pres, &alt, &lost),
                  3)
            << run.sounding.qcErrorMsg();
        EXPECT_NEAR(pres, flight.truthAt(last.time()).pres, 0.5);
        EXPECT_NEAR(alt, flight.truthAt(last.time()).alt, 25);
        EXPECT_NEAR(lost, flight.records.back().time - last.time(), 1);
    }
}

TEST(Surface, IsKeptWhereTheDropReachedIt)
{
    const struct {
        const char* name;
        FlightPlan plan;
        double lostMetres;
        Options options;
    } cases[] = {
        {"over the sea", {.noise = 1}, 0, {}},
        {"over the sea with other noise", {.noise = 1, .seed = 7}, 0, {}},
        {"onto high ground", {.groundHeight = 1200, .noise = 1}, 0, {{"SfcAltOverride", 1200}}},
        {"with its last 30 m lost", {.noise = 1}, 30, {}},
    };
    for (const auto& [name, plan, lostMetres, options] : cases) {
        SCOPED_TRACE(name);
        const Flight flight = dropEndingAt(plan.groundHeight + lostMetres, plan);
        QcRun run(flight, options);

        EXPECT_EQ(run.sounding.qcErrorMsg(), "");
        EXPECT_EQ(run["QCPres"].back().attributes(), Value::Surface);
        EXPECT_EQ(run.sounding.getAltSeries()->id().name(), "QCAltUp");
        EXPECT_EQ(run["QCAltUp"].back().data(), plan.groundHeight);
        if (lostMetres == 0) {
            EXPECT_LT(worstHeightError(run["QCAltUp"], flight), 12);
        }
    }
}

TEST(Surface, AnImpossibleAltitudeOverrideIsNamedAndNotUsed)
{
    const Flight flight = dropEndingAt(0, {.noise = 1});
    for (const double impossible : {99999.0, -1000.0}) {
        SCOPED_TRACE(impossible);
        QcRun run(flight, {{"SfcAltOverride", impossible}});
        EXPECT_EQ(run.sounding.qcErrorMsg(),
                  stringFormat("- The surface altitude override %gm is impossible: it "
                               "was not used.\n",
                               impossible));
        EXPECT_EQ(run["QCAltUp"].back().data(), 0);
        EXPECT_LT(worstHeightError(run["QCAltUp"], flight), 12);
    }
}

/// A surface is given up only when the aircraft's altitude and the GPS both put the end more than 50 m above
/// it, or the one of them that the sounding has more than 150 m: either may be off by some tens of metres,
/// and a GPS altitude over the ellipsoid by a hundred.
TEST(Surface, IsGivenUpOnlyWhenEveryWitnessPutsTheEndAboveIt)
{
    const auto shiftGps = [](double metres, double lostBelow = -1e9) {
        return [=](Flight& flight) {
            for (std::size_t i = 0; i < flight.records.size(); ++i)
                flight.records[i].gpsAlt =
                    flight.truth[i].alt < lostBelow ? missingValue : flight.records[i].gpsAlt + metres;
        };
    };
    // Quality control may remove them, as it does a spike's.
    const auto loseLastTemperatures = [](Flight& flight) {
        for (std::size_t i = flight.records.size() - 20; i < flight.records.size(); ++i)
            flight.records[i].tdry = missingValue;
    };
    const struct {
        const char* name;
        double endHeight;
        std::function<void(Flight&)> change;
        Options options;
        bool caught;
    } cases[] = {
        {"40 m lost", 40, shiftGps(0), {}, false},
        {"100 m lost", 100, shiftGps(0), {}, true},
        {"100 m lost, without GPS", 100, shiftGps(0, 1e9), {}, false},
        {"200 m lost, without GPS", 200, shiftGps(0, 1e9), {}, true},
        {"GPS over the ellipsoid, 40 m lost", 40, shiftGps(110), {}, false},
        {"GPS over the ellipsoid", 0, shiftGps(140), {}, false},
        {"aircraft 300 m too high", 0, shiftGps(0), {{"LaunchAltOverride", 13300}}, false},
        {"GPS lost 2 km up, aircraft 300 m too high",
         0,
         shiftGps(0, 2000),
         {{"LaunchAltOverride", 13300}},
         false},
        {"silent at 1.5 km, without GPS", 1500, shiftGps(0, 1e9), {}, true},
        {"silent at 1.5 km, its last temperatures lost", 1500, loseLastTemperatures, {}, true},
        {"whole, its last temperatures lost", 0, loseLastTemperatures, {}, false},
        {"silent at 1.5 km, without launch altitude",
         1500,
         shiftGps(0),
         {{"IgnoreLaunchAlt", 1}, {"UseIgnoredLaunch", 0}},
         true},
    };
    for (const auto& [name, endHeight, change, options, caught] : cases) {
        SCOPED_TRACE(name);
        Flight flight = dropEndingAt(endHeight);
        change(flight);
        const QcRun run(flight, options);
        EXPECT_EQ(run.flaggedTimes("QCPres", Value::Surface).empty(), caught);
        EXPECT_EQ(contains(run.sounding.qcErrorMsg(), "no surface was assumed"), caught);
    }

    // Onto high ground whose altitude was not given, the heights from the sea would all be wrong.
    const QcRun highGround(drop({.groundHeight = 1200, .noise = 1}));
    EXPECT_THAT(highGround.sounding.qcErrorMsg(), HasSubstr("no surface was assumed"));
}

TEST(Surface, FollowsTheLastGoodFrameOfAnRD41AndTheLastFrameOfAnyOther)
{
    Flight flight = lowDrop();
    for (int i = 1; i <= 3; ++i)
        flight.records.end()[-i].ptuError = flight.records.end()[-i].gpsError = true;
    const double end = flight.records.back().time;

    const QcRun rd41(flight);
    EXPECT_EQ(rd41["QCPres"].back().time(), end - 0.75 + 0.54);
    EXPECT_TRUE(std::ranges::is_sorted(rd41["QCTime"].timeArray()));
    EXPECT_TRUE(rd41.has("QCTime", end - 0.75 + 0.54));

    const QcRun other(replaceAll(printKortu(flight), "RSS421", "RSS903"));
    EXPECT_EQ(other["QCPres"].back().time(), end + 0.54);
}

TEST(Surface, PressureOfTheUserTiltsTheProfile)
{
    const Flight flight = lowDrop();
    const double end = flight.records.back().time;
    const QcRun plain(flight);
    QcRun run(flight, {{"SfcPresOverride", 1016}});

    const double shift = 1016 - plain.at("QCPres", end).data();
    for (const double time : {-1.0, 50.0, end})
        EXPECT_NEAR(run.at("QCPres", time).data(),
                    plain.at("QCPres", time).data() + shift * (time + 1) / (end + 1), 1e-9);
    EXPECT_THAT(run.items("Pressure Adjustment"),
                ElementsAre("QCPres profile adjusted for a surface pressure of 1016.0mb",
                            "QCVVPres profile adjusted for a surface pressure of 1016.0mb"));
    EXPECT_THAT(run.items("User Modifications"), ElementsAre("Surface pressure override set to 1016.0mb"));

    run.process({{"DropsondeHitSfc", 0}});
    EXPECT_EQ(run["QCPres"].back(), plain.at("QCPres", end));
}

TEST(Heights, OfADropComeFromTheEndThatIsKnown)
{
    const struct {
        Options options;
        const char* reported;
        std::optional<double> atLaunch;
        const char* noted;
    } cases[] = {
        {{{"SfcAltOverride", 120}}, "QCAltUp", 1620, "Surface altitude override set to 120.0m"},
        {{{"LaunchAltOverride", 1700}}, "QCAltUp", 1500, "Launch Alt overridden to 1700.000000"},
        {{{"IgnoreLaunchPres", 1}}, "QCAltUp", 1500, "Launch Pres ignored"},
        {{{"SfcAltUnknown", 1}}, "QCAltDn", 1500, "Surface altitude unknown box checked"},
        {{{"DropsondeHitSfc", 0}}, "QCAltDn", 1500, "Dropsonde hit surface box unchecked"},
        {{{"SetHtsMissing", 1}}, "QCAltMissing", std::nullopt, "Set heights to missing box checked"},
    };
    for (const auto& [options, reported, atLaunch, noted] : cases) {
        SCOPED_TRACE(noted);
        QcRun run(lowDrop(), options);
        const Series& heights = *run.sounding.getAltSeries();
        EXPECT_EQ(heights.id().name(), reported);
        EXPECT_NEAR(heights.interpolate(-1, 0).value_or(0), atLaunch.value_or(0), 3);
        EXPECT_THAT(run.items("User Modifications"), ElementsAre(noted));
        EXPECT_EQ(run["QCAltUp"].empty(), heights.id().name() == "QCAltDn");
        EXPECT_EQ(run.has("QCPres", -1), !run.config.boolValue("IgnoreLaunchPres"));
    }
}

TEST(Heights, EstimateEachEndOfADropFromTheOther)
{
    const Flight flight = lowDrop();
    QcRun run(flight, {{"LaunchAltOverride", 1700}});
    EXPECT_NEAR(run.sounding.estLaunchAlt().value(), 1500, 3);
    EXPECT_NEAR(run.sounding.estTermAlt().value(), 200 + flight.truth.back().alt, 1);
    EXPECT_THAT(run.items("QC Height Integration"),
                ElementsAre("Upward integration starts @ 0.0m", "Downward integration starts @ 1700.0m"));

    run.process({{"UseIgnoredLaunch", 0}, {"IgnoreLaunchPres", 1}});
    EXPECT_EQ(run.sounding.estLaunchAlt(), std::nullopt);
    EXPECT_EQ(run["QCAltDn"].front(), Value(1700, -1));

    run.process({{"LaunchAltOverride", missingValue}, {"IgnoreLaunchAlt", 1}});
    EXPECT_EQ(run.sounding.estTermAlt(), std::nullopt);
    EXPECT_THAT(run.items("QC Height Integration"),
                Contains("No launch altitude, so downward integration is not possible."));
}

TEST(Heights, TakeAnImpossibleLaunchValueAsMissing)
{
    const struct {
        double Record::*quantity;
        double value;
        LaunchParameter SndMetaData::*parameter;
        const char* error;
    } cases[] = {
        {&Record::pres, 0, &SndMetaData::launchPres, "The launch pressure 0mb is impossible"},
        {&Record::pres, -5, &SndMetaData::launchPres, "The launch pressure -5mb is impossible"},
        {&Record::pres, 1300, &SndMetaData::launchPres, "The launch pressure 1300mb is impossible"},
        {&Record::tdry, 60, &SndMetaData::launchTdry, "The launch temperature 60C is impossible"},
        {&Record::rh, 200, &SndMetaData::launchRH, "The launch RH 200% is impossible"},
        {&Record::alt, 99999, &SndMetaData::launchAlt, "The launch altitude 99999m is impossible"},
        {&Record::alt, -1e30, &SndMetaData::launchAlt, "The launch altitude -1e+30m is impossible"},
        {&Record::lat, 1e30, &SndMetaData::launchLat, "The launch latitude 1e+30deg is impossible"},
        {&Record::lon, 400, &SndMetaData::launchLon, "The launch longitude 400deg is impossible"},
        // The readers keep these out of the series, but not out of sight.
        {&Record::alt, INFINITY, &SndMetaData::launchAlt, "The launch altitude inf is impossible"},
        {&Record::alt, NAN, &SndMetaData::launchAlt, "The launch altitude nan is impossible"},
        {&Record::tdry, -INFINITY, &SndMetaData::launchTdry, "The launch temperature -inf is impossible"},
        {&Record::lat, NAN, &SndMetaData::launchLat, "The launch latitude nan is impossible"},
    };
    const auto launchedWith = [](double Record::*quantity, double value) {
        Flight flight = lowDrop();
        flight.launch.*quantity = value;
        return std::make_unique<QcRun>(printCsv(flight),
                                       Options{{"TdryEquilTimeOverride", 6}, {"RHEquilTimeOverride", 6}});
    };
    for (const auto& [quantity, value, parameter, error] : cases) {
        SCOPED_TRACE(error);
        const auto impossible = launchedWith(quantity, value);
        const auto missing = launchedWith(quantity, missingValue);
        EXPECT_NEAR(impossible->at("QCAltUp", 6).data(), lowDrop().truthAt(6).alt, 3);
        for (const char* name : {"QCAltUp", "QCAltDn", "QCLat", "QCLon"})
            EXPECT_TRUE((*impossible)[name].samples() == (*missing)[name].samples()) << name;
        EXPECT_EQ((impossible->sounding.getSndMetaData().*parameter).usableValue(), missingValue);
        EXPECT_EQ(impossible->sounding.qcErrorMsg(),
                  "- " + std::string(error) + ": it was taken as missing.\n");
    }

    // The limits themselves are possible, and a longitude may count eastward through the whole circle.
    for (const auto& [quantity, value] : {std::pair{&Record::wdir, 360.0},
                                          {&Record::alt, 40000.0},
                                          {&Record::lat, -90.0},
                                          {&Record::lon, 301.5}}) {
        const auto possible = launchedWith(quantity, value);
        EXPECT_EQ(possible->sounding.qcErrorMsg(), "") << value;
    }
}

TEST(Track, StartsOnlyFromAPossiblePosition)
{
    const struct {
        double lat;
        double lon;
        std::optional<double> startLon;
    } cases[] = {{16, 301.5, -58.5}, {16, 999, std::nullopt}, {99, -58.5, std::nullopt}};
    for (const auto& [lat, lon, startLon] : cases) {
        const QcRun run(lowDrop(), {{"LaunchLatOverride", lat}, {"LaunchLonOverride", lon}});
        EXPECT_EQ(run["QCLon"].length(), startLon ? run["QCU"].length() : 0) << lat << ", " << lon;
        if (startLon) {
            EXPECT_EQ(run["QCLon"].data(0), *startLon);
        }
    }
}

TEST(Heights, OfAnAscentNeedTheLaunchAltitude)
{
    QcRun run(lowAscent(), {{"LaunchAltOverride", 1600}, {"SfcAltUnknown", 1}});
    EXPECT_EQ(run.sounding.getAltSeries()->front(), Value(1600, -1, Value::Surface));
    EXPECT_EQ(run.sounding.getSfcAlt(), 1600);
    EXPECT_EQ(run.sounding.qcErrorMsg(), "");

    run.process({{"LaunchAltOverride", missingValue}, {"IgnoreLaunchAlt", 1}});
    EXPECT_TRUE(run["QCAltUp"].empty());
    EXPECT_THAT(run.items("QC Height Integration"), IsEmpty());
    EXPECT_EQ(run.sounding.qcErrorMsg(), "- No heights: the launch altitude is missing or ignored.\n");
}

TEST(Heights, AreMissingOnlyWhereTheyCannotBeComputed)
{
    const struct {
        const char* name;
        Flight flight;
        const char* heights;
    } cases[] = {
        {"ascent", ascent({.burstHeight = 8000, .noise = 1}), "QCAltUp"},
        {"drop", drop({.startHeight = 8000, .noise = 1}), "QCAltDn"},
    };
    const Options ignored[] = {
        {{"IgnoreLaunchTdry", 1}}, {{"IgnoreLaunchRH", 1}}, {{"IgnoreLaunchTdry", 1}, {"IgnoreLaunchRH", 1}}};
    for (const auto& [name, flight, heights] : cases) {
        const QcRun plain(flight);
        for (Options options : ignored) {
            SCOPED_TRACE(std::string(name) + " with " + options.front().first + " and " +
                         options.back().first);
            options.emplace_back("UseIgnoredLaunch", 0);
            const QcRun run(flight, options);
            EXPECT_EQ(run[heights].length(), plain[heights].length());
            EXPECT_LT(worstHeightError(run[heights], flight), 12);
            EXPECT_EQ(run.sounding.qcErrorMsg(), "");
        }
    }

    // Without a surface temperature, the surface of a drop takes the last one.
    Flight flight = lowDrop();
    blank(flight, &Record::tdry, flight.records.back().time - 1.9);
    const QcRun run(flight);
    EXPECT_FALSE(run["QCTdry"].back().testAttribute(Value::Surface));
    EXPECT_EQ(run["QCAltUp"].length(), run["QCPres"].length());
    EXPECT_LT(worstHeightError(run["QCAltUp"], flight), 12);
}

TEST(Heights, ThatCannotBeMadeAreAQcError)
{
    const auto withoutTemperatures = [] {
        Flight flight = lowAscent();
        blank(flight, &Record::tdry);
        flight.launch.tdry = missingValue;
        return flight;
    };
    const struct {
        const char* name;
        Flight flight;
        Options options;
        const char* error;
    } cases[] = {
        {"ascent without temperatures",
         withoutTemperatures(),
         {},
         "- No heights: there are fewer than 2 temperatures.\n"},
        {"drop without its surface and launch altitudes",
         lowDrop(),
         {{"SfcAltUnknown", 1}, {"IgnoreLaunchAlt", 1}, {"UseIgnoredLaunch", 0}},
         "- No heights: the launch altitude is missing or ignored.\n"},
        {"drop without its launch altitude",
         lowDrop(),
         {{"IgnoreLaunchAlt", 1}, {"UseIgnoredLaunch", 0}},
         ""},
    };
    for (const auto& [name, flight, options, error] : cases) {
        const QcRun run(flight, options);
        EXPECT_THAT(run.sounding.qcErrorMsg(), EndsWith(error)) << name;
        EXPECT_EQ(contains(run.sounding.qcErrorMsg(), "No heights"), *error != 0) << name;
    }
}

} // namespace
} // namespace veyra::test
