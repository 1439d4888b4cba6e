#include "core/readers/JOVFile.h"

#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace veyra {

namespace {

using enum Quantity;

constexpr TableFile::Keyword keywords[] = {
    {1, "Data Type"},  {2, "File Format"}, {2, "JOV Sounding Format"},
    {3, "Project"},    {4, "Launch"},      {5, "Launch"},
    {6, "UTC Launch"}, {7, "Sonde Id"},    {8, "Reference"},
    {9, "Operator"},   {12, "Time"},       {13, "sec"},
    {14, "-------"},
};

// Word, quantity and the limit above which a value is missing.
constexpr TableFile::Column columns[] = {
    {1, Time},    {5, Pres, 9998}, {6, Tdry, 998}, {8, Rh0, 998},  {11, Wspd, 998}, {12, Wdir, 998},
    {13, Dz, 98}, {14, Alt},       {15, Lon, 998}, {16, Lat, 998}, {17, GpsAlt},
};

/// The rows whose times of day are compared with the launch time of the header.
constexpr std::size_t clockedRows = 20;

/// The time since launch and the time of day ("hh mm ss") that begin a row, when it states both.
std::optional<RowClock> rowClock(std::string_view row)
{
    std::array<std::optional<double>, 4> numbers;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = parseNumber(wordAt(row, static_cast<int>(i) + 1));
    if (!std::ranges::all_of(numbers, [](const auto& number) { return number.has_value(); }))
        return std::nullopt;
    const auto [elapsed, hour, minute, second] = numbers;
    const bool onTheClock =
        *hour >= 0 && *hour < 24 && *minute >= 0 && *minute < 60 && *second >= 0 && *second < 61;
    if (!std::isfinite(*elapsed) || *elapsed >= 99999 || !onTheClock)
        return std::nullopt;
    return RowClock{*elapsed, *hour * 3600 + *minute * 60 + *second};
}

} // namespace

JOVFile::JOVFile(std::string fileName, Lines lines, ConfigSet& config)
    : TableFile(std::move(fileName), lines, config,
                {.keywords = keywords,
                 .columns = columns,
                 .launchLine = 6,
                 .readLaunch = launchAfterLabel,
                 .missingTime = 99999,
                 .fieldCount = 17})
{
    _soundingType = SoundingType::Jov;
    forcePassThrough("Vosk JOV files have already had QC applied and should not be reprocessed. "
                     "Setting QC mode to pass through.\n");
    if (!acceptLayout())
        return;
    if (!scanHeader() || !readData())
        fail(invalidFileError);
    else
        noteDefaultCodes("JOV");
}

bool JOVFile::scanHeader()
{
    _ascending = contains(lowered(headerLine(1)), "ascending");
    _dataType = itemAt(headerValue(1, 2), '/', 1);

    const std::string_view mission = headerValue(3, 2);
    _description = std::string(mission) + ' ';
    _project = itemAt(itemAt(mission, '/', 1), ',', 1);
    _flight = itemAt(itemAt(mission, '/', 1), ',', 2);
    _platformType = itemAt(itemAt(mission, '/', 2), ',', 1);
    _platformId = itemAt(itemAt(mission, '/', 2), ',', 2);
    _siteId = headerValue(4, 2);

    _sondeId = itemAt(headerValue(7, 3), '/', 1);
    _sondeModel = itemAt(headerValue(7, 3), '/', 2);
    if (!_sondeModel.starts_with("RSS"))
        _thermoSensor = _sondeModel;

    const auto [sysOperator, comments] = splitOnce(headerValue(9, 2), '/');
    _sysOperator = trimmed(sysOperator);
    _comments = comments;
    return readLaunchTime();
}

bool JOVFile::readData()
{
    const LaunchRow row = launchRow();
    _launch = readLaunchRow(row.launch);
    _statedDirection = "says \"" + std::string(headerValue(1, 2)) + "\" on its first line";
    // Those nearest the launch.
    const std::size_t clocked = std::min(clockedRows, row.records.size());
    for (const Row& record : row.backwards ? row.records.last(clocked) : row.records.first(clocked)) {
        if (const std::optional<RowClock> clock = rowClock(record.text))
            _rowClocks.push_back(*clock);
    }
    return store(readRows(row.records));
}

} // namespace veyra
