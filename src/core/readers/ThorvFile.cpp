#include "core/readers/ThorvFile.h"

#include "core/util/Strings.h"

namespace veyra {

namespace {

using enum Quantity;

constexpr TableFile::Keyword keywords[] = {
    {1, "Data Type"}, {2, "Project"}, {3, "Launch"}, {4, "Launch"},     {5, "GMT"},
    {6, "Sonde"},     {7, "Met"},     {8, "Winds"},  {9, "Pre-Launch"}, {10, "System"},
    {13, "Time"},     {14, "sec"},    {15, "-----"},
};

constexpr TableFile::Column columns[] = {
    {1, Time}, {2, Pres}, {3, Tdry}, {4, Rh0},  {5, Wdir},  {6, Wspd},
    {7, Dz},   {8, Lon},  {9, Lat},  {10, Alt}, {11, Sats},
};

} // namespace

ThorvFile::ThorvFile(std::string fileName, Lines lines, ConfigSet& config)
    : TableFile(std::move(fileName), lines, config,
                {.keywords = keywords,
                 .columns = columns,
                 .launchLine = 5,
                 .readLaunch = launchAfterLabel,
                 .fieldCount = 11})
{
    _soundingType = SoundingType::Thorv;
    _platformType = "Vosk THORV";
    _flights = Flights::AscentsOnly;
    setGpsSondeCodes("90");
    if (!acceptLayout() || !scanHeader() || !readData())
        notValid();
}

bool ThorvFile::scanHeader()
{
    _dataType = headerValue(1, 2);

    const std::string thirdWord(wordAt(headerLine(2), 3));
    const std::string rest(headerValue(2, 3));
    const std::string project = contains(thirdWord, "Version:") ? rest : trimBoth(thirdWord + ' ' + rest);
    _project = itemAt(project, ',', 1);
    _description = project + "  ";
    _siteId = itemAt(headerValue(3, 4), ',', 2);

    const std::vector<std::string> sonde = tokenize(itemAt(headerValue(6, 4), ',', 1), " ");
    if (sonde.size() >= 3)
        _sondeId = sonde[2];
    for (std::size_t i = 0; i + 1 < sonde.size(); ++i)
        _sondeModel += sonde[i] + ' ';

    _launchObsSource = wordAt(headerLine(9), 5);
    _sysOperator = itemAt(headerValue(10, 2), ',', 1);
    _comments = itemAt(headerValue(10, 2), ',', 2);
    return readLaunchTime();
}

bool ThorvFile::readData()
{
    const LaunchRow row = launchRow();
    _launch = readLaunchRow(row.launch);
    return acceptLaunchPressure(row.launch, 2, launchPres() > missingValue) && store(readRows(row.records));
}

} // namespace veyra
