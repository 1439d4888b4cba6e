#include "Reading.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/flight/Formats.h"

namespace veyra::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

constexpr double none = missingValue;
constexpr UtcTime may12{2019, 5, 12, 10, 11, 12};
constexpr double may12Seconds = 1557655872;

constexpr std::string_view dresk = R"(Data Type:                         Dresk ascent
Project ID:                        PLAINS, 7
Launch Site Type/Site ID:          Fixed, DDC
Launch Location (lon,lat,alt):     105 15.00'W, 40 30.00'N, -105.25000 40.50000 1612
GMT Launch Time (y,m,d,h,m,s):     2019, 05, 12, 10:11:12
Sonde Type/ID/Sensor ID/Tx Freq:   RS92 12345
/
/
Pre-launch Met Obs Source:         Mast 2
System Operator/Comments:          ops , windy, cold
/
/
 Time  Press  Temp  Dewpt  RH    Uwind  Vwind  Wspd  Dir   dZ      Lon     Lat    Rng   Az     Alt    Qp
  sec    mb     C     C     %     m/s    m/s   m/s   deg   m/s     deg     deg     km   deg     m     mb
------ ------ ----- ----- ----- ------ ------ ----- ----- ----- -------- ------- ----- ----- ------- ---- ---- ---- ---- ---- ----
  -1.0  835.2  12.5   1.1  45.0    1.5    2.5   3.5 210.0  99.0 -105.250  40.500 999.0 999.0  1612.0 99.0
  -0.5  835.2  12.5   1.1  45.0    1.5    2.5   3.5 210.0  99.0 -105.250  40.500 999.0 999.0  1612.0 99.0
   0.0  834.1  12.1   1.0  46.0    1.6    2.6   3.6 211.0   5.2 -105.251  40.501   0.1  30.0  1622.5 99.0
   1.0 9999.0 999.0 999.0 999.0  999.0  999.0 999.0 999.0  99.0  999.000 999.000 999.0 999.0 99999.0 99.0
99999.0 830.0  11.0   1.0  46.0    1.6    2.6   3.6 211.0   5.2 -105.251  40.501   0.1  30.0  1650.0 99.0
   2.0 9998.0   nan   1.0   inf    1.6    2.6  ***
End of sounding
)";

constexpr std::string_view jov = R"(Data Type/Direction:                       ZORBE SOUNDING DATA/Ascending
File Format/Version:                       JOV Sounding Format/1.1
Project Name/Platform:                     PROJ, F01/TypeA, ID1
Launch Site:                               Dodge City
Launch Location (lon,lat,alt):             105 15.00'W -105.250000, 40 30.00'N 40.500000,  1612.40
UTC Launch Time (y,m,d,h,m,s):             2019, 05, 12, 10:11:12
Sonde Id/Sonde Type:                       12345/RS41
Reference Launch Data Source/Time:         Mast/10:11:00
System Operator/Comments:                  ops/windy/cold
Post Processing Comments:                  Veyra V1.0
/
  Time   -- UTC  --   Press    Temp   Dewpt    RH     Uwind   Vwind   Wspd     Dir     dZ    GeoPoAlt     Lon         Lat      GPSAlt
   sec   hh mm   ss     mb      C       C       %      m/s     m/s     m/s     deg     m/s       m        deg         deg         m
-------- -- -- ----- ------- ------- ------- ------- ------- ------- ------- ------- ------- -------- ----------- ----------- --------
   -1.00 10 11 11.00  835.20   12.50    1.10  999.00    1.50    2.50    3.50  210.00 -999.00  1612.00 -105.250000   40.500000  1612.40
    0.25 10 11 12.25  834.10   12.10    1.00   46.00    1.60    2.60    3.60  211.00    5.20  1622.50 -105.251000   40.501000  1623.50
99999.00 99 99 99.00  833.00   12.10    1.00   46.00    1.60    2.60    3.60  211.00    5.20  1622.50 -105.251000   40.501000  1623.50
    0.50 10 11 12.50 9999.00 -999.00 -999.00 -999.00 -999.00 -999.00 -999.00 -999.00   99.00 -999.00 -999.000000 -999.000000 -999.00
    0.75 10 11 12.75  833.00   12.10
)";

constexpr std::string_view frd =
    R"( ===========================================================================
 DROPWINDSONDE PROCESSING RECORD                            Sonde: 12345
 FRD file written by Veyra V1.0, 13 May 2019 08:00 UTC
 Aircraft: Research jet, N42XX               Date: 190512   Time: 101112 UTC
 ---------------------------------------------------------------------------
 Bias corrections:  PR =   0.0 mb  TE =   0.0 C  RH =   0.0 %  PRB =  0.0 mb
 Filters (LPF):     PTH =
 Dyn RH correction =
 Estimated PR used =
 Dyn T correction  =
 ---------------------------------------------------------------------------
 COMMENT: Eyewall, second pass; TDDryBiasCorrApplied
 ===========================================================================

 ===========================================================================
 Date: 190512   Lat:  14.25 S   TA:  -52.5 C   PS:  196.8 mb   WD:   265 deg
 Time: 101112   Lon:  61.50 W   TD:  -60.1 C   GA:  12512 m    WS:  31.5 m/s
 SID:  12345                    RH:   38.5 %   Navaid:   GP
 ===========================================================================

IX      t (s)  P (mb)    T (C)    RH (%)  Z (m)   WD    WS (m/s)   U (m/s)   V (m/s)  NS  WZ (m/s) GPSz(m)   FP  FT  FH  FW    LAT (N)   LON (E)
0001   -0.50   197.5    -52.25     39.5   12490   266    30.50     30.40      2.10     9    -1.5   12500     0   0   0   0     -14.251   -61.502
0002 9999.00   198.5    -52.25     39.5   12490   266    30.50     30.40      2.10     9    -1.5   12500     0   0   0   0     -14.251   -61.502
)";

constexpr std::string_view thorv = R"(Data Type:                         Thorv GPS, 1 s
Project Name/Flight Version:       PLAINS, 7
Launch Site Type/Site ID:          Fixed, DDC
Launch Location (lon,lat,alt):     -105.25, 40.5, 1612
GMT Launch Time (y,m,d,h,m,s):     2019, 05, 12, 10:11:12
Sonde Type/ID/Sensor ID/Tx Freq:   RS80 15G 12345, 403.0
Met Processor/Met Smoothing:       none
Winds Type/Processor/Smoothing:    GPS
Pre-Launch Met Obs Source:         Mast 2
System Operator/Comments:          ops, windy, cold
/
/
Time Press Temp RH Dir Wspd dZ Lon Lat Alt Sats
sec mb C % deg m/s m/s deg deg m
----- -----
-9 835.2 12.5 45 210 3.5 0 -105.25 40.5 1612 7
-0.5 835.2 12.5 45 210 3.5 0 -105.25 40.5 1612 7
0 834.1 12.1 46 211 3.6 5.2 -105.251 40.501 1622.5 8
1 833.0 12.0 46 211 3.6 5.2 -105.252 40.502 1630.5 8 more
END
)";

constexpr std::string_view csv = R"(FileFormat,CSV
Data,9,1,2,3,4,5,6,7,8,9,10,11,12,13
YEAR,"2019"
Month,05
Day,12
Hour,10
Minute,11
Second,12
Pressure,196.8,"units=mb"
Temperature,,"units=deg C"
RH,n/a,"units=%"
Speed,"31.5"
Direction,265
Latitude,-14.25
Latitude,""
Longitude,-61.5
Altitude,12490
GpsAltitude,12512
Ascending, "FALSE"
Comments,"Eyewall, ""second"" pass",more
Comments
PtuWindTimeDiff,"-0.5"
THERMOSENSOR,RSS421
SondeType,96
SoundingDescription,Drop 3
Fields,Time,Pressure,Temperature,RH,Speed,Direction,Latitude,Longitude,Altitude,GPS Altitude,Dewpoint,Uwnd,Vwnd,Ascent
Units,sec,mb,deg C,%,m/s,deg,deg,deg,m,m,deg C,m/s,m/s,m/s
Data,0.0,"197.5",-52.25,39.5,30.5,266,-14.251,-61.502,12480,12500,-60,30.4,2.1,-24.5
Data,,198,-52.25,39.5,30.5,266,-14.251,-61.502,12480,12500,-60,30.4,2.1,-24.5
Data,0.3,198,-52.25,39.5
Data,0.4,198,-52.25,39.5,30.5,266,-14.251,-61.502,12480,12500,-60,30.4,2.1,-24.5,
data, 0.5 ,nan,x,,,,,,,,,,,
)";

constexpr std::string_view mw41 = "Sounding metadata\n"
                                  "Station name\tDodge City\n"
                                  "Sonde type\tRS41-SG\n"
                                  "Sonde serial number\tN1234567\n"
                                  "Balloon release date\t12/05/19\n"
                                  "Balloon release time\t10:11:12\n"
                                  "Release point latitude\t40.5\xc2\xb0S\n"
                                  "Release point longitude\t105.25\xc2\xb0W\n"
                                  "Release point height from sea level\t1612 m\n"
                                  "Surface pressure\t835.2 hPa\n"
                                  "Surface pressure\t900 hPa\n"
                                  "Surface temperature\t11 C\n"
                                  "Surface temperature\t12.5 C\n"
                                  "Surface humidity\t45 %\n"
                                  "Surface wind speed\t99999\n"
                                  "Surface wind direction\t210\n"
                                  "Three\tfields\there\n"
                                  "No value\t\n"
                                  "Comments\twindy\n"
                                  "\n"
                                  "n, Elapsed time,HeightMSL,P,Temp,RH,Dewp,Dir,Speed,AscRate,Lat,Lon\n"
                                  ",s,m,hPa,C,%,C,deg,m/s,m/s,deg,deg\n"
                                  "1, 0,1622.5,834.1,12.1,46,1.5,211,3.6,5.2,-40.501,-105.251, \n"
                                  "1, 0.5,1622.5,834.1,12.1,46,1.5,211,3.6,5.2,-40.501,-105,251\n"
                                  "2, 1,1627.5,99999,12.0,46,1.4,211,3.6,5.2,-40.501,\n"
                                  "3, 2,1632.5,833.1\n"
                                  "4,99999,1622.5,834.1,12.1,46,1.5,211,3.6,5.2,-40.501,-105.251\n";

using TableFormats = Reading;

TEST_F(TableFormats, Dresk)
{
    const auto file = read(dresk);
    ASSERT_TRUE(file->isValid());
    EXPECT_EQ(file->soundingType(), SoundingType::Dresk);
    EXPECT_EQ(file->description(), "in.txt PLAINS, 7  ");
    EXPECT_THAT(
        (std::array{file->project(), file->platformType(), file->sondeId(), file->launchObsSource(),
                    file->sysOperator(), file->comments()}),
        ElementsAre("Fixed, DDC PLAINS, 7", "Vosk DRESK RS92", "12345", "Mast", "ops ", "windy, cold"));
    EXPECT_THAT(launchValues(*file), numbers({835.2, 12.5, 45, 3.5, 210, -105.25, 40.5, 1612, none}));
    ASSERT_THAT(file->sTime().dataArray(), numbers({0, 1}));
    EXPECT_THAT(recordValues(*file, 0),
                numbers({834.1, 12.1, 46, 3.6, 211, -105.251, 40.501, 1622.5, none, 5.2}));
    EXPECT_THAT(recordValues(*file, 1), testing::Each(none));
    // 9998 is no missing value of the format, and no pressure either.
    EXPECT_THAT(file->getErrorMsg(),
                testing::HasSubstr("- Line 21 was left out: its pressure is not between 1 and 1200 hPa.\n"));

    EXPECT_EQ(read(edited(dresk, "Sonde Type/ID/Sensor ID/Tx Freq:   RS92", "Sonde Id:  "))->sondeId(),
              "12345");
}

/// A drop is written from the surface up: its rows run back in time, and its launch row comes last.
TEST_F(TableFormats, DreskRowsMayRunBackInTime)
{
    const std::vector<std::string_view> lines = splitWords(dresk, "\n");
    const std::size_t header = 15;
    std::string backwards;
    for (std::size_t i = 0; i < header; ++i)
        backwards += std::string(lines[i]) + '\n';
    for (std::size_t i = lines.size(); i-- > header;)
        backwards += std::string(lines[i]) + '\n';

    const auto forwards = read(dresk);
    const auto file = read(backwards);
    ASSERT_TRUE(file->isValid());
    EXPECT_FALSE(file->ascending());
    EXPECT_EQ(file->dataType(), "Dresk ascent");
    EXPECT_EQ(launchValues(*file), launchValues(*forwards));
    ASSERT_THAT(file->sTime().dataArray(), numbers({0, 1}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(recordValues(*file, i), recordValues(*forwards, i)) << i;
}

TEST_F(TableFormats, DreskLaunchRowMayBeAllMissingButThePosition)
{
    Flight flight = ascent({.recordCount = 3});
    flight.launch = {};
    const auto file = read(printDresk(flight));
    EXPECT_TRUE(file->isValid());
    const Record& first = flight.records.front();
    EXPECT_THAT(launchValues(*file),
                numbers({none, none, none, none, none, first.lon, first.lat, none, none}));
    EXPECT_THAT(file->getErrorMsg(), testing::HasSubstr("- The file gives no launch position: it is taken "
                                                        "from the first record that has one"));
}

TEST_F(TableFormats, Jov)
{
    const auto file = read(jov);
    ASSERT_TRUE(file->isValid());
    EXPECT_EQ(file->soundingType(), SoundingType::Jov);
    EXPECT_TRUE(file->ascending());
    EXPECT_EQ(file->description(), "in.txt PROJ, F01/TypeA, ID1 ");
    EXPECT_THAT((std::array{file->dataType(), file->project(), file->flight(), file->platformType(),
                            file->platformId(), file->siteId(), file->sondeId(), file->sondeModel(),
                            file->thermoSensor(), file->sysOperator(), file->comments()}),
                ElementsAre("ZORBE SOUNDING DATA", "PROJ", "F01", "TypeA", "ID1", "Dodge City", "12345",
                            "RS41", "RS41", "ops", "windy/cold"));
    EXPECT_THAT(launchValues(*file), numbers({835.2, 12.5, none, 3.5, 210, -105.25, 40.5, 1612, 1612.4}));
    ASSERT_THAT(file->sTime().dataArray(), numbers({0.25, 0.5}));
    EXPECT_THAT(recordValues(*file, 0),
                numbers({834.1, 12.1, 46, 3.6, 211, -105.251, 40.501, 1622.5, 1623.5, 5.2}));
    EXPECT_THAT(recordValues(*file, 1), testing::Each(none));
    // Of a row with fewer fields there is no telling which are missing.
    EXPECT_THAT(file->getErrorMsg(),
                HasSubstr("- Line 19 has 6 fields where a row of the format has 17, and was skipped\n"));

    const auto anonymous = read(edited(jov, "12345/RS41", "/RSS921"));
    EXPECT_THAT((std::array{anonymous->sondeId(), anonymous->sondeModel(), anonymous->thermoSensor()}),
                ElementsAre("", "RSS921", ""));
}

TEST_F(TableFormats, Frd)
{
    const auto file = read(frd);
    ASSERT_TRUE(file->isValid());
    EXPECT_EQ(file->soundingType(), SoundingType::Frd);
    EXPECT_EQ(file->description(), "in.txt Research jet, N42XX ");
    EXPECT_THAT((std::array{file->dataType(), file->sondeId(), file->platformId(), file->comments()}),
                ElementsAre("NOAA FRD", "12345", "N42XX", "Eyewall, second pass"));
    EXPECT_THAT(launchValues(*file), numbers({196.8, -52.5, 38.5, 31.5, 265, -61.5, -14.25, none, 12512}));
    ASSERT_THAT(file->sTime().dataArray(), numbers({-0.5}));
    EXPECT_THAT(recordValues(*file, 0),
                numbers({197.5, -52.25, 39.5, 30.5, 266, -61.502, -14.251, 12490, 12500, none}));
    EXPECT_EQ(file->series(Quantity::W).data(0), -1.5);
    EXPECT_EQ(file->sSats().data(0), 9);
    EXPECT_EQ(read(edited(frd, "190512", "950512"))->year(), 1995);

    // Without GPS altitudes, GA holds the ordinary altitude of the launch.
    const auto withoutGps =
        read(edited(edited(frd, "   12500     0", "    -999     0"), "   12500     0", "    -999     0"));
    EXPECT_THAT(launchValues(*withoutGps),
                numbers({196.8, -52.5, 38.5, 31.5, 265, -61.5, -14.25, 12512, none}));
}

/// WD holds whole degrees; U and V, in hundredths of a metre per second, tell a wind's direction better
/// where they agree with WD and WS.
TEST_F(TableFormats, FrdTakesTheDirectionOfUAndVWhereTheyAgree)
{
    const struct {
        const char* columns; // WD, WS, U and V
        double direction;
    } cases[] = {
        {"118 10.00 -8.86 4.63", 117.59},  // 117.6 degrees at 10 m/s
        {"360 10.00 0.03 -10.00", 359.83}, // across north
        {"0 10.00 0.03 -10.00", 359.83},   {"118 10.00 -999.00 -999.00", 118},
        {"118 10.00 -8.00 4.63", 118},   // U and V give another speed
        {"119 10.00 -8.86 4.63", 119},   // or a direction beyond the rounding of WD
        {"118 0.50 -0.44 0.23", 118},    // too slow to tell better
        {"-999 10.00 -8.86 4.63", none}, // no direction stays none
    };
    for (const auto& [columns, direction] : cases) {
        SCOPED_TRACE(columns);
        const auto file = read(edited(frd, "266    30.50     30.40      2.10", columns));
        ASSERT_TRUE(file->isValid());
        EXPECT_NEAR(file->sWdir().data(0), direction, 0.01);
    }
}

TEST_F(TableFormats, FrdLaunchValuesFollowTheirLabels)
{
    const std::string unplaced = edited(edited(frd, " 14.25 S", "-999.0  "), " 61.50 W", "-999.0 W");
    for (const char* sondeId : {"                         ", "1234567890123456789012345"}) {
        EXPECT_THAT(launchValues(*read(
                        edited(unplaced, "12345                    RH:", sondeId + std::string("RH:")))),
                    numbers({196.8, -52.5, 38.5, 31.5, 265, -61.502, -14.251, none, 12512}));
    }
}

/// The line without its last two words: the LAT and LON columns of a row.
std::string withoutPositions(std::string line)
{
    for (int word = 0; word < 2; ++word)
        line = trimmed(line.substr(0, line.find_last_of(' ')), " ");
    return line;
}

/// The rows of the text from its column heading on without their positions, and the heading too if asked.
std::string withoutPositionColumns(const std::string& text, bool heading)
{
    const std::size_t table = text.find("\nIX ") + 1;
    std::string cut = text.substr(0, table);
    for (const std::string& line : tokenize(text.substr(table), "\n"))
        cut += (line.starts_with("IX ") && !heading ? line : withoutPositions(line)) + "\n";
    return cut;
}

/// Rows written without LAT and LON, whether the heading names them or not, are read as the rows of the
/// same drop whose positions are missing. In a file of whole rows, one cut so short is skipped and named.
TEST_F(TableFormats, FrdRowsWithoutPositionsAreReadWithThemMissing)
{
    const Flight flown = drop({.startHeight = 3000, .rate = 2});
    Flight unplaced = flown;
    for (Record& record : unplaced.records)
        record.lat = record.lon = none;
    const auto twin = read(printFrd(unplaced));
    ASSERT_TRUE(twin->isValid()) << twin->getErrorMsg();
    for (const bool heading : {true, false}) {
        SCOPED_TRACE(heading ? "heading cut too" : "heading whole");
        const auto file = read(withoutPositionColumns(printFrd(flown), heading));
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg());
        EXPECT_EQ(file->dataPoints(), std::ssize(flown.records));
        for (std::size_t quantity = 0; quantity < quantityCount; ++quantity) {
            const Series& series = file->series(static_cast<Quantity>(quantity));
            EXPECT_EQ(series.timeArray(), twin->series(static_cast<Quantity>(quantity)).timeArray());
            EXPECT_EQ(series.dataArray(), twin->series(static_cast<Quantity>(quantity)).dataArray());
        }
    }

    const std::string whole = printFrd(flown);
    const std::size_t row = whole.find("\n0041 ") + 1;
    const std::size_t end = whole.find('\n', row);
    const std::string oneCut =
        whole.substr(0, row) + withoutPositions(whole.substr(row, end - row)) + whole.substr(end);
    const auto file = read(oneCut);
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_EQ(file->dataPoints(), std::ssize(flown.records) - 1);
    const int line = static_cast<int>(std::ranges::count(whole.substr(0, row), '\n')) + 1;
    EXPECT_THAT(file->getErrorMsg(),
                HasSubstr(stringFormat("- Line %d has 17 fields where a row of the format has 19", line)));
}

TEST_F(TableFormats, Thorv)
{
    const auto file = read(thorv);
    ASSERT_TRUE(file->isValid());
    EXPECT_EQ(file->soundingType(), SoundingType::Thorv);
    EXPECT_EQ(file->description(), "in.txt PLAINS, 7  ");
    EXPECT_THAT((std::array{file->dataType(), file->project(), file->siteId(), file->sondeId(),
                            file->sondeModel(), file->platformType(), file->launchObsSource(),
                            file->sysOperator(), file->comments(), file->WMOtrackingType()}),
                ElementsAre("Thorv GPS, 1 s", "PLAINS", "DDC", "12345", "RS80 15G ", "Vosk THORV", "Mast",
                            "ops", "windy", "08"));
    EXPECT_THAT(launchValues(*file), numbers({835.2, 12.5, 45, 3.5, 210, -105.25, 40.5, 1612, none}));
    ASSERT_THAT(file->sTime().dataArray(), numbers({0}));
    EXPECT_THAT(recordValues(*file, 0),
                numbers({834.1, 12.1, 46, 3.6, 211, -105.251, 40.501, 1622.5, none, 5.2}));
    EXPECT_EQ(file->sSats().data(0), 8);
    EXPECT_EQ(file->getErrorMsg(),
              "- Line 19 has 12 fields where a row of the format has 11, and was skipped\n"
              "- Line 17 was left out: its time comes before the launch.\n");
    EXPECT_EQ(read(edited(thorv, "Name/Flight Version:", "ID:"))->project(), "PLAINS");
}

TEST_F(TableFormats, Csv)
{
    const auto file = read(csv);
    ASSERT_TRUE(file->isValid());
    EXPECT_THAT(file->getErrorMsg(), EndsWith("- Line 29 was left out: it has no time.\n"));
    EXPECT_TRUE(file->descending());
    EXPECT_EQ(file->soundingType(), SoundingType::Kortu);
    EXPECT_THAT(
        (std::array{file->description(), file->comments(), file->thermoSensor(), file->WMOsondeType()}),
        ElementsAre("in.txt Drop 3", "Eyewall, second pass", "RSS421", "96"));
    EXPECT_EQ(file->ptuWindTimeDiff(), -0.5);
    EXPECT_EQ(file->numRhChan(), 1);
    EXPECT_THAT(launchValues(*file), numbers({196.8, none, none, 31.5, 265, -61.5, -14.25, 12490, 12512}));
    ASSERT_THAT(file->sTime().dataArray(), numbers({0, 0.5}));
    EXPECT_THAT(recordValues(*file, 0),
                numbers({197.5, -52.25, 39.5, 30.5, 266, -61.502, -14.251, 12480, 12500, -24.5}));
    EXPECT_THAT(recordValues(*file, 1), testing::Each(none));
}

TEST_F(TableFormats, CsvNamesAValueThatCannotBeReadOrIsGivenTwice)
{
    // A launch value that cannot be read is missing, and a date field that cannot be refuses the file.
    const struct {
        std::string_view from, to;
        bool valid;
        double altitude;
        std::string told; ///< empty where nothing is said of the line
    } cases[] = {
        {"Altitude,12490", "Altitude,12O", true, none,
         "- Line 17 gives Altitude \"12O\", which is not a number: the launch value is taken as missing.\n"},
        {"Altitude,12490", "Altitude,abc", true, none,
         "- Line 17 gives Altitude \"abc\", which is not a number: the launch value is taken as missing.\n"},
        {"Altitude,12490", "Altitude,1e400", true, none,
         "- Line 17 gives Altitude \"1e400\", which is out of range: the launch value is taken as missing.\n"},
        {"Altitude,12490", "Altitude,12490\nALTITUDE,12490.0\nAltitude,12500", true, none,
         "- The launch altitude is taken as missing: the file gives altitude twice, as \"12490\" in line 17 "
         "and \"12500\" in line 19.\n"},
        {"Altitude,12490", "Altitude,12490\nAltitude,12490", true, 12490, ""},
        {"YEAR,\"2019\"", "YEAR,19", false, 12490,
         "- Launch date or time is invalid: year \"19\" does not have four figures.\n"},
        {"Month,05", "Month,05\nMonth,5\nMonth,6", false, 12490,
         "- Launch date or time is invalid: the file gives month twice, as \"05\" in line 4 and \"6\" in line "
         "6.\n"},
        {"Month,05", "Month,05\nmonth,05", true, 12490, ""},
    };
    for (const auto& [from, to, valid, altitude, told] : cases) {
        SCOPED_TRACE(to);
        const auto file = read(edited(csv, from, to));
        EXPECT_EQ(file->isValid(), valid);
        EXPECT_EQ(file->launchAlt(), altitude);
        if (told.empty())
            EXPECT_THAT(file->getErrorMsg(), Not(AnyOf(HasSubstr("Altitude"), HasSubstr("twice"))));
        else
            EXPECT_THAT(file->getErrorMsg(), HasSubstr(told));
    }
}

TEST_F(TableFormats, CsvColumnsAreKnownByName)
{
    const std::string header = edited(csv.substr(0, csv.find("Fields")), "\"FALSE\"", "no");
    const auto file = read(header + "Fields,RH2, Sats\nFields,TIME,rh\nData,41,7,2.5,40\n");
    EXPECT_TRUE(file->ascending());
    EXPECT_EQ(file->soundingType(), SoundingType::Unknown);
    EXPECT_EQ(file->numRhChan(), 2);
    ASSERT_THAT(file->sRh2().timeArray(), numbers({2.5}));
    EXPECT_THAT(
        (std::array{file->sRh0().data(0), file->sRh1().data(0), file->sRh2().data(0), file->sSats().data(0)}),
        numbers({40, none, 41, 7}));
}

TEST_F(TableFormats, Mw41)
{
    config.set("DoQC", 2);
    for (const std::string& text : {std::string(mw41), withCrLf(mw41)}) {
        const auto file = read(text);
        ASSERT_TRUE(file->isValid());
        EXPECT_EQ(file->soundingType(), SoundingType::Mw41);
        EXPECT_EQ(file->getErrorMsg(),
                  "- Veyra does not recognize column: n. The data from this column will not be ingested.\n"
                  "- Line 24 has 13 fields where the column heading names 12, and was skipped\n"
                  "- Line 26 has 4 fields where the column heading names 12, and was skipped\n"
                  // The format writes 99999 for a missing value: a blank field is damaged.
                  "- Line 25 holds a value that is not a number, which was taken as missing\n"
                  "- Line 27 was left out: it has no time.\n");
        EXPECT_THAT((std::array{file->description(), file->siteId(), file->sondeModel(), file->comments()}),
                    ElementsAre("in.txt Dodge City N1234567 ", "Dodge City", "RS41-SG", "windy"));
        EXPECT_THAT(file->mw41metadata(),
                    ElementsAre(Pair("StationName", "Dodge City"), Pair("SondeType", "RS41-SG"),
                                Pair("SondeSerialNumber", "N1234567"), Pair("BalloonReleaseDate", "12/05/19"),
                                Pair("BalloonReleaseTime", "10:11:12"), Pair("Comments", "windy")));
        EXPECT_THAT(launchValues(*file), numbers({835.2, 12.5, 45, none, 210, -105.25, -40.5, 1612, none}));
        ASSERT_THAT(file->sDp().dataArray(), numbers({1.5, 1.4}));
        EXPECT_THAT(recordValues(*file, 0),
                    numbers({834.1, 12.1, 46, 3.6, 211, -105.251, -40.501, 1622.5, none, 5.2}));
        EXPECT_THAT(recordValues(*file, 1),
                    numbers({none, 12, 46, 3.6, 211, none, -40.501, 1627.5, none, 5.2}));
    }
    EXPECT_EQ(read(edited(mw41, "40.5", "99999"))->launchLat(), none);
    EXPECT_THAT(read(edited(mw41, "\n\n", "\n"))->getErrorMsg(),
                "- No elapsed time column found, so no usable data.\n");
}

TEST_F(TableFormats, Mw41ReleaseTime)
{
    struct Case {
        std::string_view lines;
        double launchTime;
        std::string_view text;
    };
    constexpr double may12Minute = may12Seconds - 12;
    constexpr Case cases[] = {
        {"@ date and time\t2019-05-12T10:11:12\n", may12Seconds, "2019-05-12T10:11:12"},
        {"@ time\t10:11:12\n@ date\t12/05/19\n", may12Seconds, "12/05/19 10:11:12"},
        {"@ date\t12/05/2019\n@ time\t10:11:12\n", may12Seconds, "12/05/2019 10:11:12"},
        // Every form of the time, and its zone taken off.
        {"@ date and time\t2019-05-12 10:11:12\n", may12Seconds, "2019-05-12 10:11:12"},
        {"@ date and time\t2019-05-12T10:11\n", may12Minute, "2019-05-12T10:11"},
        {"@ date and time\t12.05.2019 10:11:12\n", may12Seconds, "12.05.2019 10:11:12"},
        {"@ date and time\t20190512T101112\n", may12Seconds, "20190512T101112"},
        {"@ date and time\t2019-05-12T10:11:12Z\n", may12Seconds, "2019-05-12T10:11:12Z"},
        {"@ date and time\t2019-05-12T12:11:12+02:00\n", may12Seconds, "2019-05-12T12:11:12+02:00"},
        {"@ date and time\t2019-05-12T07:41:12-0230\n", may12Seconds, "2019-05-12T07:41:12-0230"},
        {"@ date and time\t2019-05-12T10:11:12.0\n", may12Seconds, "2019-05-12T10:11:12.0"},
        {"@ date\t2019-05-12\n@ time\t10:11\n", may12Minute, "2019-05-12 10:11"},
    };
    for (const Case& c : cases) {
        const auto file =
            read("metadata\n" + replaceAll(c.lines, "@", "Balloon release") + "\nElapsed time\ns\n0\n");
        EXPECT_TRUE(file->isValid()) << c.lines << file->getErrorMsg();
        EXPECT_EQ(file->launchTime(), c.launchTime) << c.lines;
        EXPECT_EQ(file->unixLaunchObsTime(), c.launchTime) << c.lines;
        EXPECT_EQ(file->launchObsTime(), c.text);
    }

    // A release time not read whole refuses the file, for there is no telling when the flight was.
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"@ date\t12/05\n@ time\t10:11:12\n", "Balloon release date \"12/05\" is not a date"},
        {"@ date and time\t2019-05-12\n@ time\t10:11\n",
         "Balloon release date and time \"2019-05-12\" gives no time of day"},
        {"@ date and time\t19-05-12T10:11:12\n",
         "Balloon release date and time \"19-05-12T10:11:12\" has a year of two figures"},
        {"@ date and time\t2019-05-12T10:11:12+2h\n",
         "Balloon release date and time \"2019-05-12T10:11:12+2h\" is not a date and time"},
        {"@ date and time\t2019-05-12T10:1l:12\n", "\"2019-05-12T10:1l:12\" is not a date and time"},
        {"@ time\t10:11:12\n", "the file gives no Balloon release date.\n"},
        {"", "the file gives no Balloon release date and time.\n"},
        {"@ date and time\t2019-02-29T10:11:12\n", "day 29 of 2019-02 does not exist"},
    };
    for (const auto& [lines, reason] : refused) {
        const auto file =
            read("metadata\n" + replaceAll(lines, "@", "Balloon release") + "\nElapsed time\ns\n0\n");
        EXPECT_FALSE(file->isValid()) << lines;
        EXPECT_THAT(file->getErrorMsg(), testing::HasSubstr("- Launch date or time is invalid: "));
        EXPECT_THAT(file->getErrorMsg(), testing::HasSubstr(reason));
    }
}

TEST_F(TableFormats, GiveTheLaunchTime)
{
    for (const std::string_view text : {dresk, jov, frd, thorv, csv, mw41}) {
        const auto file = read(text);
        EXPECT_EQ(launchDate(*file), may12) << text;
        EXPECT_EQ(file->launchTime(), may12Seconds) << text;
    }
}

TEST_F(TableFormats, RefuseALaunchThatNoCalendarHas)
{
    struct Case {
        std::string_view text;
        std::string_view from;
        std::string_view to;
        std::string_view field;
    };
    constexpr Case cases[] = {
        {dresk, "2019, 05, 12", "2019, 02, 29", "day 29 of 2019-02"},
        {dresk, "2019, 05, 12", "2020, 04, 31", "day 31 of 2020-04"},
        {jov, "2019, 05, 12", "2019, 13, 12", "month 13"},
        {thorv, "10:11:12", "25:11:12", "hour 25"},
        {frd, "Date: 190512   Time: 101112", "Date: 190231   Time: 101112", "day 31 of 2019-02"},
        {csv, "Month,05\nDay,12", "Month,02\nDay,31", "day 31 of 2019-02"},
        {csv, "Month,05", "Month,13", "month 13"},
        {csv, "Hour,10", "Hour,26", "hour 26"},
        {csv, "Minute,11", "Minute,75", "minute 75"},
        {csv, "Second,12", "Second,75", "second 75"},
        {csv, "Second,12", "Second,60", "second 60"},
        {csv, "Month,05\nDay,12\nHour,10\nMinute,11\nSecond,12",
         "Month,12\nDay,30\nHour,23\nMinute,59\nSecond,60", "second 60"},
        {mw41, "12/05/19", "31/02/19", "day 31 of 2019-02"},
    };
    for (const Case& c : cases) {
        const auto file = read(edited(c.text, c.from, c.to));
        EXPECT_FALSE(file->isValid()) << c.to;
        EXPECT_THAT(file->getErrorMsg(), testing::HasSubstr("- Launch date or time is invalid: " +
                                                            std::string(c.field) + " does not exist.\n"))
            << c.to;
    }
    // The last day of February in a leap year, and a leap second at the end of June, do exist.
    const std::string leapYear = edited(csv, "\"2019\"", "\"2020\"");
    EXPECT_TRUE(read(edited(leapYear, "Month,05\nDay,12", "Month,02\nDay,29"))->isValid());
    EXPECT_TRUE(read(edited(csv, "Month,05\nDay,12\nHour,10\nMinute,11\nSecond,12",
                            "Month,06\nDay,30\nHour,23\nMinute,59\nSecond,60"))
                    ->isValid());
}

TEST_F(TableFormats, RefuseDamagedFiles)
{
    struct Case {
        std::string_view text;
        std::string_view from;
        std::string_view to;
        /// What the error text holds: the reason, which names the line.
        std::string reason;
    };
    const auto noLaunchPressure = [](const char* word, int line) {
        return stringFormat("- The launch pressure \"%s\" in line %d is missing or impossible, and the file "
                            "cannot be read without it.\n",
                            word, line);
    };
    // "Line 8 ..." or "line 8 ...", without its first letter.
    const auto lacking = [](int line, const char* keyword) {
        return stringFormat("ine %d does not hold \"%s\", which line %d of the header must", line, keyword,
                            line);
    };
    const std::string badLaunch = "- Launch date or time is invalid: line ";
    const Case cases[] = {
        {dresk, "Location", "Place",
         "- L" + lacking(4, "Location") + ": it reads \"Launch Place (lon,lat,alt):"},
        {dresk, "---- ----\n", "----\n", "- Line 15 does not hold \"------ ------ ----- "},
        {dresk, "10:11:12", "10:11:1",
         badLaunch + "5, \"GMT Launch Time (y,m,d,h,m,s):     2019, 05, 12, "
                     "10:11:1\", is not a time of day.\n"},
        {dresk, "2019, 05", "2019, XX", badLaunch + "5, "},
        {dresk, "-1.0  835.2", "-1.0 -999.0", noLaunchPressure("-999.0", 16)},
        // In falling time, the last line is the launch row, unless the first one's time comes before the
        // records'.
        {dresk, "  -1.0  835.2", "   9.0  835.2", noLaunchPressure("", 22)},
        {jov, "JOV Sounding Format", "JOV", "- L" + lacking(2, "JOV Sounding Format")},
        {jov, "Reference", "", "- L" + lacking(8, "Reference")},
        {jov, ", 10:11:12", "", badLaunch + "6, "},
        {frd, "DROPWINDSONDE", "Dropwindsonde", "- L" + lacking(2, "DROPWINDSONDE")},
        {frd, "Date: 190512   Time", "190512   Time", badLaunch + "4, "},
        {frd, "Time: 101112 UTC", "Time: 1011 UTC", badLaunch + "4, "},
        {frd, "   -0.50", "   -1.00", "Sounding file is invalid"},
        {thorv, "Met Processor/Met", "Processor", "- L" + lacking(7, "Met")},
        {thorv, "10:11:12", "", badLaunch + "5, "},
        {thorv, "-9 835.2", "-9 -999", noLaunchPressure("-999", 16)},
        {thorv, "\n0 834.1", "\n-2 834.1",
         "- Line 19 has 12 fields where a row of the format has 11, and was skipped\n"
         "- Lines 17 and 18 were left out: their times come before the launch.\n"},
        {csv, "Minute,11", ""},
        {csv, "Minute,11", "Minute,"},
        {csv, "Fields,Time", "Fields,Seconds"},
    };
    for (const Case& c : cases) {
        const auto file = read(edited(c.text, c.from, c.to));
        EXPECT_FALSE(file->isValid()) << c.from;
        if (c.text == csv) // its lines of data before the field names, of too few and of too many fields
            EXPECT_EQ(
                file->getErrorMsg(),
                "- Line 2 has 14 fields where the Fields line names 0, and was skipped\n"
                "- Line 11 gives RH \"n/a\", which is not a number: the launch value is taken as missing.\n"
                "- Line 30 has 4 fields where the Fields line names 14, and was skipped\n"
                "- Line 31 has 15 fields where the Fields line names 14, and was skipped\n" +
                    std::string(c.from == "Fields,Time"
                                    ? "- Lines 28, 29 and 32 were left out: they have no time.\n"
                                    : "- Line 32 holds a value that is not a number, which was taken "
                                      "as missing\n"
                                      "- Line 29 was left out: it has no time.\n"
                                      "- Launch date or time is invalid: the file gives no minute.\n"))
                << c.from;
        else
            EXPECT_THAT(file->getErrorMsg(), testing::HasSubstr(c.reason)) << c.from;
    }
    // A header line written twice moves every line after it.
    EXPECT_THAT(read(edited(jov, "Sonde Id", "Sonde Id/Sonde Type: 1/RS41\nSonde Id"))->getErrorMsg(),
                testing::HasSubstr("- L" + lacking(8, "Reference") + ": it reads \"Sonde Id"));
    const std::string sonde = "Sonde Type/ID/Sensor ID/Tx Freq:   RS80 15G 12345, 403.0\n";
    EXPECT_EQ(read(edited(thorv, sonde, sonde + sonde))->getErrorMsg(),
              "- Line 7 repeats the line before it, which moves the header's lines after it: l" +
                  lacking(7, "Met") + ". The file cannot be read.\n");
    // Of FRD, whose lines are not all known by a keyword, the line written twice is named.
    const std::size_t aircraft = frd.find(" Aircraft");
    const std::string aircraftLine(frd.substr(aircraft, frd.find('\n', aircraft) - aircraft + 1));
    EXPECT_THAT(
        read(edited(frd, aircraftLine, aircraftLine + aircraftLine))->getErrorMsg(),
        testing::HasSubstr("- Line 5 repeats the line before it, which moves the header's lines after "
                           "it: l" +
                           lacking(12, "COMMENT")));
}

} // namespace
} // namespace veyra::test
