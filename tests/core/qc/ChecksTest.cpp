#include "QcRun.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Pair;

TEST(Checks, AreAllAccountedForInTheSummary)
{
    const QcRun run(lowDrop());
    const std::pair<const char*, const char*> accounts[] = {
        {"QC for Pressure",
         "limit check: 0|buddy check: 0|Outlier check disabled|Q/C filter check: 0|monotonic check: 0"},
        {"QC for VV Pressure", "limit check: 0|buddy check: 0|Q/C filter check: 0"},
        {"QC for Temperature", "limit check: 0|buddy check: 0|Outlier check disabled|Q/C filter check: 0"},
        {"QC for Relative Humidity",
         "limit check: 0|buddy check: 0|Outlier check disabled|Q/C filter check: 0|lower limit check: 0|"
         "upper limit check: 0|lower limit check: 0|upper limit check: 0|"
         "Points which were removed because there was no matching temperature: 0"},
        {"QC for Winds", "wind speed limit check: 0|wind direction limit check: 0|Satellites check disabled|"
                         "Wind error check disabled|buddy check: 0|Outlier check disabled|"
                         "Q/C filter check disabled|vertical velocity check:0"},
        {"QC for GPS Position",
         "latitude limit check: 0|longitude limit check: 0|Satellites check disabled|latitude buddy check: 0|"
         "longitude buddy check: 0|latitude Q/C filter check: 0|longitude Q/C filter check: 0"},
        {"QC for GPS Altitude",
         "limit check: 0|Satellites check disabled|buddy check: 0|Q/C filter check: 0"},
        {"QC for RawSats", "limit check: 0"},
        {"QC for RawWe", "limit check: 0"},
    };
    for (const auto& [topic, account] : accounts)
        EXPECT_EQ(replaceAll(joined(run.items(topic), "|"), "Points which failed the ", ""), account);
}

TEST(Checks, EachCatchTheirOwnFault)
{
    // In the records at 40 s and, for a fault that the buddy check cannot see, 40.25 s.
    const struct {
        double Record::*quantity;
        double error;
        int records;
        const char* series;
        Value::AttributeType flag;
        Options options;
    } cases[] = {
        // A value that no sounding can have never reaches quality control: the reader takes it as missing,
        // and a pressure with its whole record. What does is one that an offset moves beyond the limits.
        {&Record::tdry, 25, 1, "Tdry", Value::LimitCheck, {{"TdryOffset", 10}}},
        {&Record::rh, 25, 1, "RH", Value::LimitCheck, {{"RHOffset", 10}}},
        {&Record::sats, -4, 1, "Wdir", Value::SatsCheck, {{"WindDisableSatsCheck", 0}}},
        {&Record::sats, -4, 1, "Lon", Value::SatsCheck, {{"WindDisableSatsCheck", 0}}},
        {&Record::sats, -4, 1, "GpsAlt", Value::SatsCheck, {{"WindDisableSatsCheck", 0}}},
        {&Record::windError, 0.9, 1, "Wspd", Value::WindErrCheck, {{"WindDisableErrorCheck", 0}}},
        {&Record::pres, 0.5, 1, "Pres", Value::BuddyCheck},
        {&Record::tdry, 0.2, 1, "Tdry", Value::BuddyCheck},
        {&Record::rh, 1, 1, "RH", Value::BuddyCheck},
        {&Record::wspd, 0.5, 1, "Wdir", Value::BuddyCheck},
        {&Record::lat, 0.0003, 1, "Lon", Value::BuddyCheck},
        {&Record::lon, 0.0003, 1, "Lat", Value::BuddyCheck},
        {&Record::gpsAlt, 15, 1, "GpsAlt", Value::BuddyCheck},
        {&Record::pres, 9, 2, "Pres", Value::OutlierCheck, {{"PresDisableOutlierCheck", 0}}},
        {&Record::tdry, 9, 2, "Tdry", Value::OutlierCheck, {{"TdryDisableOutlierCheck", 0}}},
        {&Record::rh, -70, 2, "RH", Value::OutlierCheck, {{"RHDisableOutlierCheck", 0}}},
        {&Record::wspd, 9, 2, "Wspd", Value::OutlierCheck, {{"WindDisableOutlierCheck", 0}}},
        {&Record::pres, 2, 2, "Pres", Value::FilterCheck},
        {&Record::tdry, 1, 2, "Tdry", Value::FilterCheck},
        {&Record::rh, -25, 2, "RH", Value::FilterCheck},
        {&Record::wspd, 5, 2, "Wspd", Value::FilterCheck, {{"WindDisableQCFilter", 0}}},
        // A position farther off than a sonde drifts the reader takes as missing.
        {&Record::lat, 0.3, 2, "Lon", Value::FilterCheck, {{"GPSPosBuddySlope", 999}, {"GPSPosQCDev", 0.1}}},
        {&Record::lon, 0.3, 2, "Lat", Value::FilterCheck, {{"GPSPosBuddySlope", 999}, {"GPSPosQCDev", 0.1}}},
        {&Record::gpsAlt, 60, 2, "GpsAlt", Value::FilterCheck},
        {&Record::dz, 3, 1, "Wspd", Value::VvCheck},
    };
    for (const auto& [quantity, error, records, series, flag, options] : cases) {
        SCOPED_TRACE(testing::Message() << series << " with flag " << flag << " and error " << error);
        std::vector<double> times = {40, 40.25};
        times.resize(records);
        Flight flight = lowDrop();
        for (const double time : times)
            recordAt(flight, time).*quantity += error;
        const std::string raw = std::string("Raw") + series;
        const std::string qc = (raw.starts_with("RawL") ? "QCGps" : "QC") + std::string(series);

        QcRun run(flight, options);
        EXPECT_EQ(run.flaggedTimes(raw, flag), times);
        EXPECT_FALSE(run.has(qc, 40));
        for (const char* wind : {"QCWdir", "QCU", "QCV"})
            EXPECT_EQ(run[wind].timeArray(), run["QCWspd"].timeArray());

        for (const char* name : {"RawPres", "RawTdry", "RawRH", "RawWspd", "RawLat", "RawLon", "RawGpsAlt"})
            run.sounding.setDataAtt(name, 40, Value::Keep, true);
        run.process();
        EXPECT_TRUE(run.has(qc, 40)) << "although it is kept";
    }
}

/// What the limit check removes, it names by the lines of the records, as the reader names a value that no
/// sounding can have. A value that is kept, and a launch value, which the reader has named, it does not.
TEST(Checks, OfLimitsNameTheRecordsWhoseValuesTheyRemove)
{
    Flight flight = lowDrop();
    // Possible, and beyond the limit once the offset is added.
    for (const double time : {40.0, 41.0})
        recordAt(flight, time).tdry += 25;
    // Possible, and so within the limits: the shore of the Dead Sea lies lower.
    recordAt(flight, 50).gpsAlt = -429;
    const std::string text = printCsv(flight);
    const auto line = [&text](double time) {
        const std::size_t start = text.find(stringFormat("\nData,%.2f,", time)) + 1;
        return static_cast<int>(std::ranges::count(text.substr(0, start), '\n')) + 1;
    };

    QcRun run(text, {{"TdryOffset", 10}});
    EXPECT_EQ(run.sounding.getSndfileErrorMsg(), "");
    EXPECT_THAT(run.items("QC for GPS Altitude"), Contains("Points which failed the limit check: 0"));
    EXPECT_EQ(run.sounding.qcErrorMsg(),
              stringFormat("- Lines %d and %d hold temperatures that the limit check removed, as not between "
                           "-100 and 50 °C.\n",
                           line(40), line(41)));

    run.sounding.setDataAtt("RawTdry", 40, Value::Keep, true);
    run.process();
    EXPECT_EQ(run.sounding.qcErrorMsg(),
              stringFormat("- Line %d holds a temperature that the limit check removed, as not between -100 "
                           "and 50 °C.\n",
                           line(41)));

    run.process({{"TdryOffset", 0}});
    EXPECT_EQ(run.sounding.qcErrorMsg(), "");
}

TEST(Checks, OfGpsQualityHoldTheirThresholds)
{
    Flight flight = drop();
    recordAt(flight, 300).sats = 4;
    recordAt(flight, 301).sats = 3;
    recordAt(flight, 302).sats = 33;
    // Above 10 km, in between, and within 100 m of the sea.
    const double late = flight.records.back().time - 2;
    for (const auto& [time, error] : {std::pair{50.0, 1.5}, {51, 1.51}, {400, 1}, {401, 1.01}, {late, 1.5}})
        recordAt(flight, time).windError = error;
    recordAt(flight, 402).windError = 99.5;
    const Options options = {{"WindDisableSatsCheck", 0}, {"WindSats", 4.9}, {"WindDisableErrorCheck", 0}};

    const QcRun run(flight, options);
    EXPECT_THAT(run.flaggedTimes("RawWspd", Value::SatsCheck), ElementsAre(301));
    EXPECT_THAT(run.flaggedTimes("RawWspd", Value::WindErrCheck), ElementsAre(51, 401));
    EXPECT_THAT(run.flaggedTimes("RawSats", Value::LimitCheck), ElementsAre(302));
    EXPECT_THAT(run.flaggedTimes("RawWe", Value::LimitCheck), ElementsAre(402));
    EXPECT_THAT(run.items("QC for Winds"),
                IsSupersetOf({"Points which failed the number of satellites check: 1",
                              "Points which failed the wind error check: 2"}));

    const QcRun olderSonde(replaceAll(printKortu(flight), "RSS421", "RSS921"), options);
    EXPECT_THAT(olderSonde.items("QC for Winds"),
                Contains("Wind error check not applied (sonde is not xRD41)"));
}

TEST(Checks, OfLongitudeAreNotThrownByAWildFixAtTheMeridian)
{
    Flight flight = drop({.lon = 179.98});
    Record& crossing =
        *std::ranges::find_if(flight.records, [](const Record& record) { return record.lon < 0; });
    crossing.lon = 0;

    // The reader takes the wild fix as missing, and no check takes a position of the crossing for another.
    const QcRun run(flight);
    EXPECT_THAT(run.sounding.getSndfileErrorMsg(), testing::HasSubstr("holds a position that lies farther"));
    EXPECT_FALSE(run.has("QCGpsLon", crossing.time));
    EXPECT_THAT(run.flaggedTimes("RawLon", Value::BuddyCheck), IsEmpty());
    EXPECT_THAT(run.flaggedTimes("RawLon", Value::FilterCheck), IsEmpty());
}

TEST(Checks, OfMonotonicityCompareWithTheLastAcceptedPressure)
{
    for (Flight flight : {lowDrop({.rate = 1}), lowAscent()}) {
        recordAt(flight, 41).pres = recordAt(flight, 40).pres;
        recordAt(flight, 42).pres = recordAt(flight, 38).pres;
        recordAt(flight, 43).pres = recordAt(flight, 39).pres;
        QcRun run(flight, {{"PresSmoothWL", 0}, {"PresBuddySlope", 99}, {"PresQCDev", 99}});
        EXPECT_THAT(run.flaggedTimes("RawPres", Value::MpresCheck), ElementsAre(42, 43));
        EXPECT_FALSE(run.has("QCPres", 43));

        run.sounding.setDataAtt("RawPres", 42, Value::Keep, true);
        run.process();
        EXPECT_THAT(run.flaggedTimes("RawPres", Value::MpresCheck), IsEmpty());

        run.sounding.setDataAtt("RawPres", 42, Value::Keep, false);
        run.process({{"PresMonoCheck", 0}});
        EXPECT_TRUE(run.has("QCPres", 43));
    }
}

TEST(Checks, OfVerticalVelocityNeedBothWitnesses)
{
    const QcRun fastFall(lowDrop({.fastFall = true}));
    EXPECT_THAT(fastFall.flaggedTimes("RawWspd", Value::VvCheck), IsEmpty());

    // Without temperatures there is neither, and only a sonde that does not fall is caught.
    Flight flight = lowDrop();
    blank(flight, &Record::tdry, 20, 90);
    recordAt(flight, 40).dz = -0.5;
    recordAt(flight, 50).dz = 0;
    EXPECT_THAT(QcRun(flight).flaggedTimes("RawWspd", Value::VvCheck), ElementsAre(50));
}

TEST(Humidity, IsHeldToItsRangeAndToTheTemperatures)
{
    Flight flight = lowAscent();
    const double values[] = {-5.01, -5, 0, 100, 100.5, 110};
    for (std::size_t i = 0; i < std::size(values); ++i)
        flight.records[10 + i].rh = values[i];
    recordAt(flight, 20).tdry = missingValue;

    QcRun run(flight, {{"RHBuddySlope", 999}, {"RHQCDev", 999}, {"RHSmoothWL", 0}});
    EXPECT_THAT(run.flaggedTimes("RawRH", Value::LimitCheck), ElementsAre(10, 11));
    EXPECT_FALSE(run.has("QCRH", 20));

    run.process({{"RHThreshold", 1}});
    EXPECT_THAT(run.flaggedTimes("RawRH", Value::RHThreshold), ElementsAre(11, 14));
    EXPECT_EQ(run.at("QCRH", 11).data(), 0.1);
    EXPECT_EQ(run.at("QCRH", 15).data(), 100);
    EXPECT_THAT(
        run.items("QC for Relative Humidity"),
        IsSupersetOf({"Points which were forced to 0% or 100%: 2", "Points which failed the limit check: 1",
                      "Points which failed the lower limit check: 2",
                      "Points which failed the upper limit check: 1",
                      "Points which were removed because there was no matching temperature: 1"}));
}

TEST(Equilibration, LastsAsLongAsTheSensorsNeed)
{
    // Released where the air is at 250 hPa.
    Flight flight = drop({.startHeight = 10950});
    flight.launch.pres = 250;
    flight.launch.tdry = -50;
    flight.launch.rh = 50;
    QcRun run(replaceAll(printKortu(flight), "RSS421", "RSS903"));
    EXPECT_THAT(run.items("Ambient Equilibration"),
                ElementsAre("Cabin temperature: 25C", "Sensor type: RS80", "Ambient pressure: 250mb",
                            "Ambient temperature: -50C", "Ambient RH: 50%",
                            "Temperature equilibration accuracy: 0.1C", "RH equilibration accuracy: 5.0%",
                            "Temperature equilibration at time: 23.3s, RS80 T sensor time constants: 6.6",
                            "RH equilibration at time: 57.3s, RS80 RH sensor time constants: 4.5",
                            "Pressure: same equilibration time used as for temperature",
                            "Wind equilibration: 10.0s"));

    run.process({{"TdryEquilTimeOverride", 15}, {"PresEquilTimeOverride", 20}, {"RHEquilTimeOverride", 2}});
    EXPECT_THAT(run.sounding.attributes(),
                ElementsAre(Pair("PresEquilTime", "20.00"), Pair("RHEquilTime", "2.00"),
                            Pair("TdryEquilTime", "15.00")));
    EXPECT_THAT(run.items("Ambient Equilibration"),
                IsSupersetOf({"Temperature equilibration (override) at time: 15.0s.",
                              "Pressure equilibration (override) at time: 20.0s"}));
}

TEST(Equilibration, IsNotCutShortByAnImpossibleLaunchValue)
{
    const std::pair<double Record::*, double> cases[] = {
        {&Record::pres, 0}, {&Record::pres, 5000}, {&Record::tdry, 60}, {&Record::rh, -5}};
    for (const char* sensor : {"RSS421", "RSS903"}) {
        const auto timesWith = [&](double Record::*quantity, double value) {
            Flight flight = drop({.startHeight = 10500, .rate = 1});
            flight.launch.*quantity = value;
            return QcRun(printCsv(flight) + "ThermoSensor," + sensor + "\n").sounding.attributeMap();
        };
        for (const auto& [quantity, value] : cases) {
            const auto impossible = timesWith(quantity, value);
            for (const auto& [name, time] : timesWith(quantity, missingValue))
                EXPECT_GE(std::stod(impossible.at(name)), std::stod(time))
                    << sensor << ", " << name << ", " << value;
        }
    }
}

TEST(Equilibration, TakesTheFirstSamplesButNotTheLaunchValues)
{
    Flight flight = lowDrop();
    const QcRun run(flight, {{"TdryEquilTimeOverride", 3}, {"PresEquilTimeOverride", 4}, {"CabinTemp", 10}});
    EXPECT_THAT(run.items("Ambient Equilibration"),
                Contains("RH equilibration (min threshold applied) at time: 6.0s."));
    for (const auto& [name, end] :
         {std::pair{"Tdry", 3}, {"Pres", 4}, {"RH", 6}, {"Wspd", 10}, {"Wdir", 10}}) {
        const Series& qc = run[std::string("QC") + name];
        EXPECT_EQ(qc.time(0), -1) << name;
        EXPECT_EQ(qc.time(1), end) << name;
        EXPECT_EQ(std::ssize(run.flaggedTimes(std::string("Raw") + name, Value::AmbientEquil)), 4 * end)
            << name;
    }
    EXPECT_EQ(run["QCVVPres"].time(1), 3);
}

TEST(PostSplash, IsFoundInThePressuresOrTheGps)
{
    using Records = std::vector<Record>;
    const auto setSats = [](Records& records, std::size_t from, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            records[records.size() - from + i].sats = 0;
    };
    const struct {
        double rate;
        std::function<void(Records&)> edit;
        const char* finding;
    } cases[] = {
        {4, [](Records& r) { r.back().pres = r.end()[-2].pres - 1.2; }, "last pressure is not max pressure"},
        {4, [](Records& r) { r.back().pres = r.end()[-2].pres - 0.9; }, nullptr},
        {4, [&](Records& r) { setSats(r, 3, 3); }, "GPS data ends before end of sounding"},
        {4, [&](Records& r) { setSats(r, 2, 2); }, nullptr},
        {4, [&](Records& r) { setSats(r, r.size(), r.size()); }, nullptr},
        {2, [&](Records& r) { setSats(r, 59, 1); }, "gap larger than 1 second in GPS near surface"},
        {2, [&](Records& r) { setSats(r, 60, 1); }, nullptr},
        {1, [&](Records& r) { setSats(r, 10, 1); }, "gap larger than 1 second in GPS near surface"},
    };
    for (const auto& [rate, edit, finding] : cases) {
        Flight flight = lowDrop({.rate = rate});
        edit(flight.records);
        QcRun run(flight);
        EXPECT_EQ(joined(run.items("Post-splash Test"), "|"),
                  finding ? std::string("Floating sonde detected - ") + finding : "");
        EXPECT_EQ(run.sounding.qcError(), finding != nullptr);

        run.process({{"DropsondeHitSfc", 0}});
        EXPECT_FALSE(run.sounding.qcError());
    }
}

} // namespace
} // namespace veyra::test
