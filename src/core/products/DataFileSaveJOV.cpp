#include "core/products/DataFileSaveJOV.h"

#include "core/products/ProductAttributes.h"
#include "core/products/TextFormat.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "core/util/UtcTime.h"

#include <cmath>

namespace veyra {

namespace {

constexpr TextColumn timeColumn[] = {{"", &Profile::time, 8, 2, 99999}};

// clang-format off
constexpr TextColumn columnsAfterClock[] = {
    //    quantity          width  decimals  missing
    {" ", &Profile::pres,   7,     2,        missingValue},
    {" ", &Profile::tdry,   7,     2,        missingValue},
    {" ", &Profile::dp,     7,     2,        missingValue},
    {" ", &Profile::rh,     7,     2,        missingValue},
    {" ", &Profile::u,      7,     2,        missingValue},
    {" ", &Profile::v,      7,     2,        missingValue},
    {" ", &Profile::wspd,   7,     2,        missingValue},
    {" ", &Profile::wdir,   7,     2,        missingValue},
    {" ", &Profile::dz,     7,     2,        missingValue},
    {" ", &Profile::alt,    8,     2,        missingValue},
    {" ", &Profile::lon,    11,    6,        missingValue},
    {" ", &Profile::lat,    11,    6,        missingValue},
    {" ", &Profile::gpsAlt, 8,     2,        missingValue},
};
// clang-format on

constexpr std::string_view columnHeadings =
    "  Time   -- UTC  --   Press    Temp   Dewpt    RH     Uwind   Vwind  "
    " Wspd     Dir     dZ    GeoPoAlt     Lon         Lat      GPSAlt \n"
    "   sec   hh mm   ss     mb      C       C       %      m/s     m/s   "
    "  m/s     deg     m/s       m        deg         deg         m   \n"
    "-------- -- -- ----- ------- ------- ------- ------- ------- ------- "
    "------- ------- ------- -------- ----------- ----------- --------\n";

/// Hour, minute and second of a row. Rounding comes first, so that no second reads 60.00.
void appendClock(std::string& out, std::int64_t launchTime, double sinceLaunch)
{
    if (!isPresent(sinceLaunch) || isMissing(static_cast<double>(launchTime))) {
        out += " 99 99 99.00";
        return;
    }
    constexpr int hundredthsPerDay = secondsPerDay * 100;
    const double seconds =
        static_cast<double>(launchTime % secondsPerDay) + std::fmod(sinceLaunch, secondsPerDay);
    const int hundredths =
        (static_cast<int>(std::nearbyint(seconds * 100)) + 2 * hundredthsPerDay) % hundredthsPerDay;
    const int minutes = hundredths / 6000;
    const int hours = minutes / 60;
    appendFixed(out, hours, 3, 0);
    appendFixed(out, minutes % 60, 3, 0);
    appendFixed(out, hundredths % 6000 / 100.0, 6, 2);
}

std::string launchLocation(const SndMetaData& metadata)
{
    const auto coordinate = [](double angle, std::string_view hemispheres) {
        return isPresent(angle) ? formatLoc(angle, hemispheres) + " " + formatFixed(angle, 6) : "-999 -999";
    };
    const double altitude = bestLaunchAltitude(metadata);
    return coordinate(metadata.launchLon.usableValue(), "WE") + ", " +
           coordinate(metadata.launchLat.usableValue(), "SN") + ", " +
           (isPresent(altitude) ? formatVal(altitude, 8, 2) : "-999");
}

std::string processingNote(const EditorControl::Attributes& attributes)
{
    std::string note;
    for (const auto& [lead, name] : {std::pair{"; ", "VeyraVersion"},
                                     {"; Created on ", "ProcessingTime"},
                                     {"; Configuration ", "ConfigSetName"}})
        if (const std::string text = attributeText(attributes, name); !text.empty())
            note += lead + text;
    return std::string(slice(note + dryBiasNote(attributes), 2));
}

std::string header(const SndMetaData& metadata, const EditorControl::Attributes& attributes)
{
    const std::string direction = metadata.ascending ? "Ascending" : "Descending";
    const std::string disclaimer = attributeText(attributes, "QCDisclaimer");
    const std::string labelled = headerLines({
        "Data Type/Direction:                       " + metadata.dataType + "/" + direction,
        "File Format/Version:                       JOV Sounding Format/1.1",
        "Project Name/Platform:                     " + projectText(metadata) + "/" + platformText(metadata),
        "Launch Site:                               " + metadata.siteId,
        "Launch Location (lon,lat,alt):             " + launchLocation(metadata),
        "UTC Launch Time (y,m,d,h,m,s):             " + launchTimeText(metadata),
        "Sonde Id/Sonde Type:                       " + metadata.sondeId + "/" + metadata.sondeModel,
        "Reference Launch Data Source/Time:         " + metadata.launchObsSource + "/" +
            metadata.launchObsTime,
        "System Operator/Comments:                  " + metadata.sysOperator + "/" + metadata.comments,
        "Post Processing Comments:                  " + processingNote(attributes),
        trimmed(disclaimer, whiteSpace).empty() ? "/" : disclaimer,
    });
    return labelled + std::string(columnHeadings);
}

} // namespace

DataFileSaveJOV::DataFileSaveJOV(std::string path, std::ostream& out, const Profile& profile,
                                 const EditorControl& control)
    : DataFileSave(std::move(path))
{
    const PrintedTable table(profile);
    const SndMetaData metadata = control.getSndMetaData(true);
    std::string text = header(metadata, control.attributes(true, false));
    for (std::size_t row = 0; row < table.nRows(); ++row) {
        appendRow(text, timeColumn, table, row);
        appendClock(text, metadata.launchTime, profile.time[row]);
        appendRow(text, columnsAfterClock, table, row);
        text += '\n';
        deliverSome(out, text);
    }
    deliver(out, text);
}

} // namespace veyra
