#include "core/readers/Observation.h"

#include "Reading.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <ncFile.h>
#include <ncVar.h>

namespace veyra {
namespace {

using namespace seriesId;
using test::flaggedTimes;
using testing::ElementsAre;
using testing::IsEmpty;

class ObservationTest : public test::Reading {
protected:
    /// Five records, at 0, 1, 2, 3 and 4 s.
    ObservationTest() { flight.records.resize(5); }

    Observation& open(const std::string& contents, const std::string& name = "sonde.1")
    {
        store.reset();
        reader = read(contents, name);
        EXPECT_TRUE(reader->isValid()) << reader->getErrorMsg();
        return store.emplace(*reader);
    }

    Observation& openKortu() { return open(printKortu(flight)); }
    std::vector<double> times(const Id& id) const { return store->series(id).timeArray(); }

    test::TempDir folder;
    test::Flight flight = test::drop({.startHeight = 3000, .rate = 1});
    std::unique_ptr<SoundingFile> reader;
    std::optional<Observation> store;
};

TEST_F(ObservationTest, HoldsTheMeasuredSamplesBehindTheLaunchValues)
{
    flight.records[1].tdry = flight.launch.pres = missingValue;
    const Observation& observation = openKortu();

    EXPECT_THAT(observation.series(rawTime).dataArray(), ElementsAre(-1, 0, 1, 2, 3, 4));
    EXPECT_THAT(times(rawTdry), ElementsAre(-1, 0, 2, 3, 4));
    EXPECT_THAT(times(rawPres), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(times(rawDp), IsEmpty());
    for (const auto id :
         {rawTime, rawTdry, rawRH, rawRH2, rawWdir, rawWspd, rawAlt, rawGpsAlt, rawLat, rawLon})
        EXPECT_THAT(flaggedTimes(observation.series(id), Value::Flight), ElementsAre(-1)) << id;
    EXPECT_THAT(observation.findNamedSeries("RH"), ElementsAre("RawRH", "RawRH0", "RawRH1", "RawRH2"));
    EXPECT_EQ(observation.getSeries(qcPres), nullptr);

    const SndMetaData meta = observation.getSndMetaData();
    EXPECT_FALSE(meta.launchPres.avail(true));
    const std::pair<LaunchParameter, double> launchValues[] = {
        {meta.launchTdry, flight.launch.tdry}, {meta.launchRH, flight.launch.rh},
        {meta.launchWspd, flight.launch.wspd}, {meta.launchWdir, flight.launch.wdir},
        {meta.launchAlt, flight.launch.alt},   {meta.launchGpsAlt, flight.launch.gpsAlt},
        {meta.launchLat, flight.launch.lat},   {meta.launchLon, flight.launch.lon},
    };
    for (const auto& [parameter, value] : launchValues)
        EXPECT_NEAR(parameter.usableValue(), value, 0.006);
    EXPECT_EQ(meta.launchTime, flight.launchUnixTime());
    EXPECT_EQ((UtcTime{meta.year, meta.month, meta.day, meta.hour, meta.min, meta.sec}),
              flight.plan.launchTime);
    EXPECT_FALSE(meta.ascending);
}

TEST_F(ObservationTest, AnAscentStartsAtTheSurfaceAndKeepsItsFlaggedSamples)
{
    Observation& observation = open(printCsv(test::ascent({.burstHeight = 100})));
    EXPECT_THAT(observation.findNamedSeries("RH"), ElementsAre("RawRH"));

    observation.setDataAtt(rawPres, 1, Value::PTU | Value::BadSondeId, true);
    observation.initQCdata(2);
    observation.removeBadCrcFromKortu();
    observation.removeBadIdFromKortu();
    EXPECT_EQ(times(qcPres), times(rawPres));
    EXPECT_THAT(flaggedTimes(observation.series(qcPres), Value::Surface), ElementsAre(-1));
    EXPECT_THAT(flaggedTimes(observation.series(qcLat), Value::Surface), ElementsAre(-1));
    EXPECT_THAT(observation.findNamedSeries("QCVV"), IsEmpty());
}

TEST_F(ObservationTest, EndsWithTheLastMeasurement)
{
    flight.records[2].gpsError = true;
    for (const int i : {3, 4})
        flight.records[i] = {.time = flight.records[i].time, .lat = 16, .sats = 4, .gpsError = true};
    EXPECT_EQ(openKortu().GetMaxLastDataTime(), 2);
    for (const auto id : {rawTime, rawLat, rawSats})
        EXPECT_EQ(times(id).back(), 2) << id;
    EXPECT_EQ(reader->getGpsErrNum(), 1);

    flight.launch = {};
    flight.records.erase(flight.records.begin(), flight.records.begin() + 3);
    EXPECT_EQ(openKortu().GetMaxLastDataTime(), -1);
    EXPECT_THAT(times(rawLat), ElementsAre(3, 4));
}

TEST_F(ObservationTest, FlagsOnlyTheSampleAtTheGivenTime)
{
    flight.records[1].pres = missingValue;
    Observation& observation = openKortu();
    const Series& pres = observation.series(rawPres);

    for (const double time : {1.0, 1.98, 3.005, 3.995, 9.0})
        EXPECT_TRUE(observation.setDataAtt(rawPres, time, Value::Ignore, true));
    EXPECT_THAT(flaggedTimes(pres, Value::Ignore), ElementsAre(3, 4));

    observation.setDataAtt(rawPres, 3, Value::Keep, true);
    observation.setDataAtt(rawPres, 4, Value::Ignore, false);
    EXPECT_THAT(flaggedTimes(pres, Value::Ignore), IsEmpty());
    EXPECT_THAT(flaggedTimes(pres, Value::Keep), ElementsAre(3));
    observation.setDataAtt(rawPres, 3, Value::Ignore, true);
    EXPECT_THAT(flaggedTimes(pres, Value::Keep), IsEmpty());
}

TEST_F(ObservationTest, RefusesFlagsInTheEquilibrationPeriod)
{
    Observation& observation = openKortu();
    observation.series(rawRH1).remove(0); // so that its indices differ from those of RawRH
    observation.setDataAtt(rawTdry, 1, Value::AmbientEquil, true);
    observation.setDataAtt(rawRH, 1, Value::AmbientEquil, true);

    EXPECT_FALSE(observation.setDataAtt(rawTdry, 1, Value::Keep, true));
    EXPECT_TRUE(observation.setDataAtt(rawTdry, 1, Value::Ignore, true));
    EXPECT_FALSE(observation.setDataAtt(rawRH1, 1, Value::Ignore, true));
    EXPECT_TRUE(observation.setDataAtt(rawRH1, 2, Value::Ignore, true));
    EXPECT_THAT(flaggedTimes(observation.series(rawRH1), Value::Ignore), ElementsAre(2));
}

TEST_F(ObservationTest, RebuildsTheQcSeriesFromTheRawOnes)
{
    Observation& observation = openKortu();
    observation.setDataAtt(rawPres, 1, Value::Ignore, true);
    observation.initQCdata(2.5, 0);
    EXPECT_THAT(observation.findNamedSeries("QC"), testing::SizeIs(25));
    for (const std::string& name : observation.findNamedSeries(""))
        EXPECT_EQ(observation.series(name).id().name(), name);
    EXPECT_THAT(times(qcPres), ElementsAre(-1, 0, 2));
    EXPECT_THAT(times(qcVVPres), ElementsAre(-1, 0, 2));
    EXPECT_THAT(observation.series(qcLon).dataArray(), ElementsAre(-58.5));
    EXPECT_THAT(flaggedTimes(observation.series(rawTime), Value::AfterLastData), ElementsAre(3, 4));

    observation.setDataAtt(rawPres, 1, Value::Ignore, false);
    observation.initQCdata(0, 0);
    observation.initQCdata(0);
    for (const auto id : {qcPres, qcGpsAlt, rawGpsAlt})
        EXPECT_THAT(times(id), ElementsAre(-1, 0, 1, 2, 3, 4)) << id;
    EXPECT_THAT(flaggedTimes(observation.series(rawTime), Value::AfterLastData), IsEmpty());
    EXPECT_EQ(observation.GetQCLastDataTime(), 4);
    EXPECT_EQ(observation.QCversion(), 3);
    EXPECT_EQ(observation.RawVersion(), 3);

    const Observation copy(observation);
    EXPECT_TRUE(observation.QCavail());
    observation.eraseQCdata();
    EXPECT_FALSE(observation.QCavail());
    EXPECT_THAT(observation.findNamedSeries("QC"), IsEmpty());
    EXPECT_EQ(copy.series(qcPres).length(), 6);
}

TEST_F(ObservationTest, UsesTheChosenHumidityChannel)
{
    Observation& observation =
        open("KORTU-T02 LAU 1234567 200203 123005.00\n"
             "KORTU-D02 S00 1234567 200203 123005.00 412 -17 50 271 14 -15 -58 16 7210 9 51 52\n");
    for (const auto& [channel, humidity] : {std::pair(2, 52), {0, 50}, {1, 51}, {7, 50}}) {
        observation.initQCdata(channel);
        EXPECT_THAT(observation.series(rawRH).dataArray(), ElementsAre(humidity));
        EXPECT_THAT(observation.series(qcRH).dataArray(), ElementsAre(humidity));
    }
    for (const auto id : {qcWspd, qcWdir, qcU, qcV})
        EXPECT_THAT(times(id), IsEmpty()) << "a lone wind is not kept";
}

TEST_F(ObservationTest, KeepsWindsAndPositionsPaired)
{
    flight.records[0].wdir = flight.records[0].lat = missingValue;
    flight.records[2].gpsError = flight.records[3].gpsError = true;
    flight.records[4].wdir = 90;
    flight.records[4].wspd = 10;
    Observation& observation = openKortu();
    for (const auto id : {rawWspd, rawLon}) {
        observation.setDataAtt(id, 1, Value::Ignore, true);
        observation.setDataAtt(id, 3, Value::Keep, true);
    }
    observation.setDataAtt(rawWdir, 1, Value::Keep, true);
    observation.initQCdata(0);
    observation.removeBadCrcFromKortu();

    for (const auto id : {qcWspd, qcWdir, qcU, qcV}) {
        EXPECT_THAT(times(id), ElementsAre(-1, 3, 4)) << id;
        EXPECT_THAT(flaggedTimes(observation.series(id), Value::Keep), ElementsAre(3)) << id;
    }
    for (const auto id : {qcGpsLat, qcGpsLon})
        EXPECT_THAT(times(id), ElementsAre(-1, 4)) << id;
    EXPECT_NEAR(observation.series(qcU).back().data(), -10, 1e-3);
    EXPECT_NEAR(observation.series(qcV).back().data(), 0, 1e-3);
}

TEST_F(ObservationTest, RemovesDamagedAndForeignRecordsUnlessTheyAreKept)
{
    flight.prelaunch.clear();
    flight.records[1].ptuError = true;
    const std::string path = folder.write("drop.nc", printVyk(flight));
    netCDF::NcFile(path, netCDF::NcFile::write).getGroup("Profile").getVar("SondeId").putVar({3}, 42);

    Observation& observation = open("", path);
    observation.setDataAtt(rawTdry, 1, Value::Keep, true);
    observation.initQCdata(0);
    observation.removeBadCrcFromKortu();
    observation.removeBadIdFromKortu();
    for (const auto id : {qcPres, qcVVPres, qcRH})
        EXPECT_THAT(times(id), ElementsAre(-1, 0, 2, 4)) << id;
    for (const auto id : {qcTdry, qcTime, qcWdir, qcWspd, qcU, qcV, qcGpsLat, qcGpsLon, qcGpsAlt})
        EXPECT_THAT(times(id), ElementsAre(-1, 0, 1, 2, 4)) << id;
    EXPECT_EQ(observation.series(rawPres).length(), 6);
}

TEST(Observation, RawVersionWraps)
{
    Observation observation;
    for (int i = 0; i < 100001; ++i)
        observation.rawVersionUp();
    EXPECT_EQ(observation.RawVersion(), 1);
}

} // namespace
} // namespace veyra
