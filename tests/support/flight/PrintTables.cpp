#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/flight/Formats.h"
#include "support/flight/Printing.h"

#include <cmath>

namespace veyra::test {

namespace {

constexpr const char* headerTime = "%Y, %m, %d, %H:%M:%S\n";

std::string location(const Record& launch)
{
    return stringFormat("%.5f, %.5f, %.0f\n", launch.lon, launch.lat, launch.alt);
}

/// The launch observation as a row at -1 s, and then the records.
std::vector<Record> launchAndRecords(const Flight& flight)
{
    std::vector<Record> rows{flight.launch};
    rows.front().time = -1;
    rows.insert(rows.end(), flight.records.begin(), flight.records.end());
    return rows;
}

void appendRows(std::string& out, const Flight& flight, std::span<const PrintedColumn> columns)
{
    for (const Record& record : launchAndRecords(flight)) {
        appendFixed(out, record.time, 6, 1);
        appendColumns(out, record, columns);
        out += '\n';
    }
}

std::string withHemisphere(double degrees, char positive, char negative)
{
    if (isMissing(degrees))
        return "-999.0  ";
    return stringFormat("%6.2f %c", std::abs(degrees), degrees < 0 ? negative : positive);
}

} // namespace

std::string printDresk(const Flight& flight)
{
    constexpr PrintedColumn quality{nullptr, 4, 1, 99};
    constexpr PrintedColumn columns[] = {
        {&Record::pres, 6, 1, 9999},
        {&Record::tdry, 5, 1, 999},
        {nullptr, 5, 1, 999},
        {&Record::rh, 5, 1, 999},
        {nullptr, 6, 1, 999},
        {nullptr, 6, 1, 999},
        {&Record::wspd, 5, 1, 999},
        {&Record::wdir, 5, 1, 999},
        {&Record::dz, 5, 1, 99},
        {&Record::lon, 8, 3, 999},
        {&Record::lat, 7, 3, 999},
        {nullptr, 5, 1, 999},
        {nullptr, 5, 1, 999},
        {&Record::alt, 7, 1, 99999},
        quality,
        quality,
        quality,
        quality,
        quality,
        quality,
    };

    std::string out = "Data Type:                         Dresk sounding\n";
    out += "Project ID:                        " + flight.plan.project + '\n';
    out += "Launch Site Type/Site ID:          Fixed, ISL\n";
    out += "Launch Location (lon,lat,alt):     " + location(flight.launch);
    out += "GMT Launch Time (y,m,d,h,m,s):     " + formatUtc(headerTime, flight.launchUnixTime());
    out += "Sonde Type/ID/Sensor ID/Tx Freq:   RS92 " + flight.plan.sondeId + '\n';
    out += "/\n/\n"
           "Pre-launch Met Obs Source:         Mast\n"
           "System Operator/Comments:          Kim, synthetic flight\n"
           "/\n/\n"
           " Time  Press  Temp  Dewpt  RH    Uwind  Vwind  Wspd  Dir   dZ      Lon     Lat    Rng   Az  "
           "   Alt    Qp   Qt   Qh   Qu   Qv   Quv\n"
           "  sec    mb     C     C     %     m/s    m/s   m/s   deg   m/s     deg     deg     km   deg "
           "    m     mb   C    %    m/s  m/s  m/s\n"
           "------ ------ ----- ----- ----- ------ ------ ----- ----- ----- -------- ------- ----- -----"
           " ------- ---- ---- ---- ---- ---- ----\n";
    appendRows(out, flight, columns);
    return out;
}

std::string printThorv(const Flight& flight)
{
    constexpr double none = missingValue;
    constexpr PrintedColumn columns[] = {
        {&Record::pres, 7, 2, none}, {&Record::tdry, 7, 2, none}, {&Record::rh, 6, 1, none},
        {&Record::wdir, 6, 1, none}, {&Record::wspd, 6, 1, none}, {&Record::dz, 6, 1, none},
        {&Record::lon, 10, 5, none}, {&Record::lat, 10, 5, none}, {&Record::alt, 7, 1, none},
        {&Record::sats, 4, 0, none},
    };

    std::string out = "Data Type:                         Thorv GPS sounding\n";
    out += "Project ID:                        " + flight.plan.project + '\n';
    out += "Launch Site Type/Site ID:          Fixed, ISL\n";
    out += "Launch Location (lon,lat,alt):     " + location(flight.launch);
    out += "GMT Launch Time (y,m,d,h,m,s):     " + formatUtc(headerTime, flight.launchUnixTime());
    out += "Sonde Type/ID/Sensor ID/Tx Freq:   RS92 SGP " + flight.plan.sondeId + ", 403.0\n";
    out += "Met Processor/Met Smoothing:       none\n"
           "Winds Type/Processor/Smoothing:    GPS\n"
           "Pre-Launch Met Obs Source:         Mast\n"
           "System Operator/Comments:          Kim, synthetic flight\n"
           "/\n/\n"
           "  Time   Press    Temp     RH    Dir   Wspd     dZ        Lon        Lat     Alt Sats\n"
           "   sec      mb       C      %    deg    m/s    m/s        deg        deg       m\n"
           "------ ------- ------- ------ ------ ------ ------ ---------- ---------- ------- ----\n";
    appendRows(out, flight, columns);
    return out;
}

std::string printJov(const Flight& flight)
{
    constexpr double none = missingValue;
    constexpr PrintedColumn columns[] = {
        {&Record::pres, 7, 2, none},   {&Record::tdry, 7, 2, none}, {nullptr, 7, 2, none},
        {&Record::rh, 7, 2, none},     {nullptr, 7, 2, none},       {nullptr, 7, 2, none},
        {&Record::wspd, 7, 2, none},   {&Record::wdir, 7, 2, none}, {&Record::dz, 7, 2, none},
        {&Record::alt, 8, 2, none},    {&Record::lon, 11, 6, none}, {&Record::lat, 11, 6, none},
        {&Record::gpsAlt, 8, 2, none},
    };

    std::string out = "Data Type/Direction:                       Synthetic sounding/";
    out += flight.ascending ? "Ascending\n" : "Descending\n";
    out += "File Format/Version:                       JOV Sounding Format/1.1\n";
    out += "Project Name/Platform:                     " + flight.plan.project + ", " + flight.plan.flightId +
           "/Research jet, N42XX\n";
    out += "Launch Site:                               ISL\n";
    out += "Launch Location (lon,lat,alt):             " + location(flight.launch);
    out += "UTC Launch Time (y,m,d,h,m,s):             " + formatUtc(headerTime, flight.launchUnixTime());
    out += "Sonde Id/Sonde Type:                       " + flight.plan.sondeId + "/RS41\n";
    out += "Reference Launch Data Source/Time:         unknown/unknown\n"
           "System Operator/Comments:                  Kim/synthetic flight\n"
           "Post Processing Comments:                  none\n"
           "/\n"
           "  Time   -- UTC  --   Press    Temp   Dewpt    RH     Uwind   Vwind   Wspd     Dir     dZ   "
           " GeoPoAlt     Lon         Lat      GPSAlt \n"
           "   sec   hh mm   ss     mb      C       C       %      m/s     m/s     m/s     deg     m/s  "
           "     m        deg         deg         m   \n"
           "-------- -- -- ----- ------- ------- ------- ------- ------- ------- ------- ------- -------"
           " -------- ----------- ----------- --------\n";
    for (const Record& record : launchAndRecords(flight)) {
        appendFixed(out, record.time, 8, 2);
        out += timeStamp(flight, record.time, " %H %M %S");
        appendColumns(out, record, columns);
        out += '\n';
    }
    return out;
}

std::string printFrd(const Flight& flight)
{
    constexpr double none = missingValue;
    constexpr PrintedColumn flag{nullptr, 3, 0, 0};
    constexpr PrintedColumn columns[] = {
        {&Record::time, 7, 2, 9999},
        {&Record::pres, 7, 1, none},
        {&Record::tdry, 9, 2, none},
        {&Record::rh, 8, 1, none},
        {&Record::alt, 7, 0, none},
        {&Record::wdir, 5, 0, none},
        {&Record::wspd, 8, 2, none},
        {nullptr, 9, 2, none},
        {nullptr, 9, 2, none},
        {&Record::sats, 5, 0, none},
        {nullptr, 7, 1, 0}, // the vertical wind of still air
        {&Record::gpsAlt, 7, 0, none},
        {nullptr, 5, 0, 0},
        flag,
        flag,
        flag,
        {&Record::lat, 11, 3, none},
        {&Record::lon, 9, 3, none},
    };

    const Record& launch = flight.launch;
    const std::string date = formatUtc("%y%m%d", flight.launchUnixTime());
    const std::string time = formatUtc("%H%M%S", flight.launchUnixTime());
    const std::string rule = ' ' + std::string(75, '=') + '\n';
    const std::string thinRule = ' ' + std::string(75, '-') + '\n';

    std::string out = rule;
    out += " DROPWINDSONDE PROCESSING RECORD                            Sonde: " + flight.plan.sondeId + '\n';
    out += " FRD file of a synthetic flight\n";
    out += " Aircraft: Research jet, N42XX               Date: " + date + "   Time: " + time + " UTC\n" +
           thinRule;
    out +=
        " Bias corrections:  PR =   0.0 mb  TE =   0.0 C  RH =   0.0 %  PRB =  0.0 mb\n"
        " Filters (LPF):     PTH = \n Dyn RH correction = \n Estimated PR used = \n Dyn T correction  = \n";
    out += thinRule + " COMMENT: synthetic flight\n" + rule + '\n' + rule;
    out += " Date: " + date + "   Lat: " + withHemisphere(launch.lat, 'N', 'S') +
           stringFormat("   TA: %6.1f C   PS: %6.1f mb   WD: %5.0f deg\n", launch.tdry, launch.pres,
                        launch.wdir);
    out += " Time: " + time + "   Lon: " + withHemisphere(launch.lon, 'E', 'W') +
           stringFormat("   TD: -999.0 C   GA: %6.0f m    WS: %5.1f m/s\n", launch.gpsAlt, launch.wspd);
    out += " SID:  " + padRight(flight.plan.sondeId, 25) +
           stringFormat("RH: %6.1f %%   Navaid:   GP\n", launch.rh);
    out += rule + "\nIX      t (s)  P (mb)    T (C)    RH (%)  Z (m)   WD    WS (m/s)   U (m/s)   V (m/s)  NS"
                  "  WZ (m/s) GPSz(m)   FP  FT  FH  FW    LAT (N)   LON (E)\n";
    int index = 0;
    for (const Record& record : flight.records) {
        out += stringFormat("%04d", ++index);
        appendColumns(out, record, columns);
        out += '\n';
    }
    return out;
}

std::string printMw41(const Flight& flight)
{
    constexpr double none = 99999;
    constexpr PrintedColumn columns[] = {
        {&Record::alt, 0, 1, none},    {&Record::pres, 0, 2, none}, {&Record::tdry, 0, 2, none},
        {&Record::rh, 0, 1, none},     {&Record::wdir, 0, 1, none}, {&Record::wspd, 0, 1, none},
        {&Record::gpsAlt, 0, 1, none}, {&Record::dz, 0, 1, none},   {&Record::lat, 0, 6, none},
        {&Record::lon, 0, 6, none},
    };

    const Record& launch = flight.launch;
    std::string out = "Sounding metadata\nStation name\tISL\nSonde type\tRS41-SG\n";
    out += "Sonde serial number\t" + flight.plan.sondeId + '\n';
    out += formatUtc("Balloon release date and time\t%Y-%m-%dT%H:%M:%S\n", flight.launchUnixTime());
    const auto launchLine = [&out](const char* label, double value, const char* unit) {
        out += stringFormat("%s\t%.8g %s\n", label, isMissing(value) ? none : value, unit);
    };
    const auto size = [](double degrees) { return isMissing(degrees) ? degrees : std::abs(degrees); };
    launchLine("Release point latitude", size(launch.lat), launch.lat < 0 ? "S" : "N");
    launchLine("Release point longitude", size(launch.lon), launch.lon < 0 ? "W" : "E");
    launchLine("Release point height from sea level", launch.alt, "m");
    launchLine("Surface pressure", launch.pres, "hPa");
    launchLine("Surface temperature", launch.tdry, "C");
    launchLine("Surface relative humidity", launch.rh, "%");
    launchLine("Surface wind speed", launch.wspd, "m/s");
    launchLine("Surface wind direction", launch.wdir, "deg");

    out += "\nElapsed time,HeightMSL,P,Temp,RH,Dir,Speed,GpsHeightMSL,AscRate,Lat,Lon\n"
           "s,m,hPa,C,%,deg,m/s,m,m/s,deg,deg\n";
    for (const Record& record : flight.records) {
        appendFixed(out, record.time, 0, 2);
        appendColumns(out, record, columns, ",");
        out += '\n';
    }
    return out;
}

} // namespace veyra::test
