#include "core/products/DataFileSaveCsv.h"

#include "core/products/ProductAttributes.h"
#include "core/products/TextFormat.h"
#include "core/util/Numbers.h"
#include "core/util/RevisionInfo.h"
#include "core/util/Strings.h"

#include <set>
#include <vector>

namespace veyra {

namespace {

struct LaunchLine {
    const char* name;
    LaunchParameter SndMetaData::*parameter;
    int decimals;
    const char* units;
};

// clang-format off
constexpr LaunchLine launchLines[] = {
    {"Pressure",    &SndMetaData::launchPres,   1, "units=mb"},
    {"Temperature", &SndMetaData::launchTdry,   1, "units=deg C"},
    {"RH",          &SndMetaData::launchRH,     1, "units=%"},
    {"Speed",       &SndMetaData::launchWspd,   1, "units=m/s"},
    {"Direction",   &SndMetaData::launchWdir,   1, "units=deg"},
    {"Latitude",    &SndMetaData::launchLat,    4, "units=deg"},
    {"Longitude",   &SndMetaData::launchLon,    4, "units=deg"},
    {"Altitude",    &SndMetaData::launchAlt,    1, "units=m"},
    {"GpsAltitude", &SndMetaData::launchGpsAlt, 1, "units=m"},
};

constexpr TextColumn columns[] = {
    //        quantity          width  decimals
    {"Data,", &Profile::time,   0,     1},
    {",",     &Profile::pres,   0,     2},
    {",",     &Profile::tdry,   0,     2},
    {",",     &Profile::rh,     0,     2},
    {",",     &Profile::wspd,   0,     2},
    {",",     &Profile::wdir,   0,     2},
    {",",     &Profile::lat,    0,     5},
    {",",     &Profile::lon,    0,     5},
    {",",     &Profile::alt,    0,     1},
    {",",     &Profile::gpsAlt, 0,     1},
    {",",     &Profile::dp,     0,     2},
    {",",     &Profile::u,      0,     2},
    {",",     &Profile::v,      0,     2},
    {",",     &Profile::dz,     0,     2},
};
// clang-format on

/// Of the lines that are neither launch values nor descriptions.
constexpr std::string_view formatNames[] = {
    "FileFormat",         "Year",   "Month", "Day", "Hour", "Minute", "Second", "SvnRevision",
    "SvnLastChangedDate", "Fields", "Units", "Data"};

constexpr std::string_view columnHeadings = "Fields,Time,Pressure,Temperature,RH,Speed,Direction,Latitude,"
                                            "Longitude,Altitude,GPS Altitude,Dewpoint,Uwnd,Vwnd,Ascent\n"
                                            "Units,sec,mb,deg C,%,m/s,deg,deg,deg,m,m,deg C,m/s,m/s,m/s\n";

/// The separator, and the value when it is present.
std::string csvFormat(double value, int decimals)
{
    return isPresent(value) ? "," + formatFixed(value, decimals) : ",";
}

/// The labels of an MW41 file become names, so a name can need quotes too.
std::string textLine(const std::string& name, std::string_view text)
{
    const bool plain = name.find_first_of(",\"") == std::string::npos;
    return oneLine((plain ? name : csvQuoted(name)) + "," + csvQuoted(text)) + "\n";
}

std::string launchBlock(const SndMetaData& metadata)
{
    std::string text =
        stringFormat("Year,%04d\nMonth,%02d\nDay,%02d\nHour,%02d\nMinute,%02d\nSecond,%02d\n", metadata.year,
                     metadata.month, metadata.day, metadata.hour, metadata.min, metadata.sec);
    for (const LaunchLine& line : launchLines)
        text += line.name + csvFormat((metadata.*line.parameter).usableValue(), line.decimals) + "," +
                csvQuoted(line.units) + "\n";
    return text;
}

std::vector<std::pair<const char*, std::string>> descriptionLines(const SndMetaData& metadata)
{
    return {
        {"Ascending", metadata.ascending ? "true" : "false"},
        {"Comments", metadata.comments},
        {"DataType", metadata.dataType},
        {"EquipmentType", metadata.WMOequipType},
        {"PlatformType", metadata.platformType},
        {"PlatformId", metadata.platformId},
        {"Project", metadata.project},
        {"Flight", metadata.flight},
        {"PtuWindTimeDiff", stringFormat("%g", metadata.ptuWindTimeDiff)},
        {"RadiationCorr", metadata.WMOradCorrection},
        {"TrackingType", metadata.WMOtrackingType},
        {"SondeType", metadata.WMOsondeType},
        {"SondeId", metadata.sondeId},
        {"SondeModel", metadata.sondeModel},
        {"Operator", metadata.sysOperator},
        {"LaunchObsSource", metadata.launchObsSource},
        {"LaunchObsTime", metadata.launchObsTime},
    };
}

std::string descriptionBlock(const SndMetaData& metadata)
{
    std::string text;
    for (const auto& [name, value] : descriptionLines(metadata))
        text += textLine(name, value);
    return text;
}

/// The reader takes a name in any case, and of two lines with one name the later: an attribute that has
/// the name of a line before it (the metadata of the sounding, or an MW41 file's own label for it) is
/// passed over, so that the file is read back as it was written.
std::set<std::string> namesOfTheFormat(const SndMetaData& metadata)
{
    std::set<std::string> names;
    for (const std::string_view name : formatNames)
        names.insert(lowered(name));
    for (const LaunchLine& line : launchLines)
        names.insert(lowered(line.name));
    for (const auto& line : descriptionLines(metadata))
        names.insert(lowered(line.first));
    return names;
}

std::string processingBlock(const EditorControl& control, const SndMetaData& metadata)
{
    std::string text;
    if (!RevisionInfo::revision().empty())
        text += textLine("SvnRevision", RevisionInfo::revision());
    if (!RevisionInfo::date().empty())
        text += textLine("SvnLastChangedDate", RevisionInfo::date());
    std::set<std::string> written = namesOfTheFormat(metadata);
    for (const auto& [name, value] : recordedAttributes(control))
        if (written.insert(lowered(name)).second)
            text += textLine(name, name == "UserModifications" ? replaceAll(value, "\n", ";") : value);
    return text;
}

} // namespace

DataFileSaveCsv::DataFileSaveCsv(std::string path, std::ostream& out, const Profile& profile,
                                 const EditorControl& control)
    : DataFileSave(std::move(path))
{
    const PrintedTable table(profile);
    const SndMetaData metadata = control.getSndMetaData(true);
    std::string text = "FileFormat,CSV\n" + launchBlock(metadata) + descriptionBlock(metadata) +
                       processingBlock(control, metadata);
    text += columnHeadings;
    for (std::size_t row = profile.firstDataIsPrelaunch ? 1 : 0; row < table.nRows(); ++row) {
        appendRow(text, columns, table, row);
        text += '\n';
        deliverSome(out, text);
    }
    deliver(out, text);
}

} // namespace veyra
