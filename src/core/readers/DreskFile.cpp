#include "core/readers/DreskFile.h"

namespace veyra {

namespace {

using enum Quantity;

constexpr TableFile::Keyword keywords[] = {
    {1, "Data Type"},
    {2, "Project"},
    {3, "Site"},
    {4, "Location"},
    {5, "Time"},
    {6, "Sonde"},
    {13, "Time"},
    {14, "sec"},
    {15,
     "------ ------ ----- ----- ----- ------ ------ ----- ----- ----- -------- ------- ----- ----- ------- "
     "---- ---- ---- ---- ---- ----"},
};

// Word, quantity and the limit above which a value is missing.
constexpr TableFile::Column columns[] = {
    {1, Time},      {2, Pres, 9998}, {3, Tdry, 998}, {5, Rh0, 998},  {8, Wspd, 998},
    {9, Wdir, 998}, {10, Dz, 98},    {11, Lon, 998}, {12, Lat, 998}, {15, Alt, 99998},
};

} // namespace

DreskFile::DreskFile(std::string fileName, Lines lines, ConfigSet& config)
    : TableFile(std::move(fileName), lines, config,
                {.keywords = keywords,
                 .columns = columns,
                 .launchLine = 5,
                 .readLaunch = launchAfterLabel,
                 .missingTime = 99999})
{
    _soundingType = SoundingType::Dresk;
    if (!acceptLayout() || !scanHeader() || !readData())
        notValid();
}

bool DreskFile::scanHeader()
{
    // Kept, so that the file's own products say what it was.
    _dataType = headerValue(1, 2);
    const std::string project(headerValue(2, 2));
    _project = std::string(headerValue(3, 4)) + ' ' + project;
    _description = project + "  ";

    const std::string_view sonde = headerLine(6);
    _platformType = "Vosk DRESK " + std::string(wordAt(sonde, 5));
    _sondeId = wordAt(sonde, sonde.starts_with("Sonde Id:") ? 3 : 6);
    _launchObsSource = wordAt(headerLine(9), 5);
    std::tie(_sysOperator, _comments) = splitOnce(headerValue(10, 2), ',');
    return readLaunchTime();
}

bool DreskFile::readData()
{
    // The rows run in the order of the samples: a drop is written from the surface up, in falling time, and
    // its launch row comes last.
    const auto [launch, records, backwards] = launchRow();

    // The format's own missing form, 9999, is a launch without a pressure, and one of "inf" or "nan" is left
    // for quality control to name; anything else is damage.
    _launch = readLaunchRow(launch);
    if (!acceptLaunchPressure(launch, 2, launchValueOf(field(launch, 2)) > missingValue))
        return false;
    _ascending = !backwards;
    _statedDirection = backwards ? "has its rows in falling time" : "has its rows in rising time";
    return store(readRows(records));
}

} // namespace veyra
