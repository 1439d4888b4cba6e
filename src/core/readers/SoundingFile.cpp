#include "core/readers/SoundingFile.h"

#include "core/config/VeyraConfigSet.h"
#include "core/model/PhysicalLimits.h"
#include "core/readers/HeaderValues.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {

/// "12", "12 and 15" or "3 to 7, 12 and 15". A long list ends with how many lines it leaves unnamed, as
/// "3 to 7, 12, ... 40 and 2,317 more".
std::string lineRanges(std::vector<int> lines)
{
    constexpr std::size_t shownRanges = 12;
    std::ranges::sort(lines);
    std::vector<std::string> ranges;
    std::size_t unnamed = 0;
    for (auto first = lines.begin(); first != lines.end();) {
        auto last = first;
        while (last + 1 != lines.end() && *(last + 1) <= *last + 1)
            ++last;
        if (last - first == 1)
            last = first; // "4 and 5", not "4 to 5"
        if (ranges.size() < shownRanges)
            ranges.push_back(std::to_string(*first) +
                             (*last == *first ? "" : " to " + std::to_string(*last)));
        else
            unnamed += static_cast<std::size_t>(last - first) + 1;
        first = last + 1;
    }
    if (unnamed > 0)
        return joined(ranges, ", ") + " and " + withThousands(unnamed) + " more";
    const std::string lastRange = ranges.back();
    ranges.pop_back();
    return ranges.empty() ? lastRange : joined(ranges, ", ") + " and " + lastRange;
}

} // namespace

SoundingFile::SoundingFile(std::string fileName, Lines lines, ConfigSet& config)
    : _fileName(std::move(fileName)), _config(config), _valid(!lines.empty()),
      _series(quantityCount, Series(Series::UNASSIGNED))
{
}

std::string SoundingFile::filename() const
{
    const std::size_t separator = _fileName.find_last_of("/\\");
    return separator == std::string::npos ? _fileName : _fileName.substr(separator + 1);
}

std::string SoundingFile::description() const
{
    return filename() + " " + _description;
}

std::int64_t SoundingFile::unixLaunchObsTime() const
{
    if (_unixLaunchObsTime)
        return *_unixLaunchObsTime;

    const std::vector<std::string> parts = tokenize(_launchObsTime, ":.");
    if (parts.size() < 3 || parts.size() > 4 || year() == missingPart || hour() == missingPart)
        return missingPart;
    // A date may stand before the hour, as in the CSV file of an MW41 ascent: "2019-05-12T10:11:12".
    const std::string_view hourFigures = slice(parts[0], parts[0].find_last_of(" T") + 1);
    const UtcTime clock{.hour = leadingInt(hourFigures).value_or(-1),
                        .minute = leadingInt(parts[1]).value_or(-1),
                        .second = leadingInt(parts[2]).value_or(-1)};
    if (!fieldsInRange(clock))
        return missingPart;

    const std::int64_t observed =
        toUnixTime({year(), month(), day(), clock.hour, clock.minute, clock.second});
    const std::int64_t afterLaunch = observed - toUnixTime(_launchDate);
    if (afterLaunch > secondsPerDay / 2)
        return observed - secondsPerDay;
    return afterLaunch < -secondsPerDay / 2 ? observed + secondsPerDay : observed;
}

void SoundingFile::fail(std::string_view text)
{
    warn(text);
    notValid();
}

SoundingFile::LineWarning SoundingFile::fieldCountWarning(std::size_t fields, std::string_view expected,
                                                          std::size_t count)
{
    const std::string counts =
        std::to_string(fields) + " fields where " + std::string(expected) + " " + std::to_string(count);
    return {"- Line {} has " + counts + ", and was skipped\n",
            "- Lines {} have " + counts + ", and were skipped\n"};
}

void SoundingFile::warnAtLine(const LineWarning& warning, int line)
{
    auto noted =
        std::ranges::find_if(_notedLines, [&](const NotedLines& n) { return n.warning.one == warning.one; });
    if (noted == _notedLines.end())
        noted = _notedLines.insert(noted, {warning, {}});
    noted->lines.push_back(line);
}

void SoundingFile::failAtLine(const LineWarning& warning, int line)
{
    warnAtLine(warning, line);
    notValid();
}

void SoundingFile::warnNotedLines()
{
    for (const auto& [warning, lines] : _notedLines)
        _errorMsg += replaceAll(lines.size() == 1 ? warning.one : warning.many, "{}", lineRanges(lines));
    _notedLines.clear();
}

void SoundingFile::warnUnreadableLaunch()
{
    // In the order of `Quantity`.
    constexpr std::string_view names[] = {
        "time",
        "pressure",
        "temperature",
        "humidity",
        "humidity of sensor 1",
        "humidity of sensor 2",
        "wind direction",
        "wind speed",
        "ascent rate",
        "longitude",
        "latitude",
        "altitude",
        "GPS altitude",
        "satellites",
        "dew point",
        "mixing ratio",
        "virtual temperature",
        "potential temperature",
        "wind error",
        "vertical wind",
    };
    static_assert(std::size(names) == quantityCount);
    std::vector<std::string> unreadable;
    for (std::size_t i = 0; i < quantityCount; ++i) {
        if (_launch.unreadable[i])
            unreadable.emplace_back(names[i]);
    }
    if (unreadable.empty())
        return;
    const std::string last = unreadable.back();
    unreadable.pop_back();
    const std::string listed = unreadable.empty() ? last : joined(unreadable, ", ") + " and " + last;
    warn("- The launch " + listed +
         (unreadable.empty() ? " is not a number, and is taken as missing.\n"
                             : " are not numbers, and are taken as missing.\n"));
}

bool SoundingFile::acceptLaunchDate(const UtcTime& launch)
{
    const std::optional<std::string> field = nonexistentField(launch, missingPart);
    if (field)
        fail("- Launch date or time is invalid: " + *field + " does not exist.\n");
    return !field;
}

double SoundingFile::headerNumber(std::string_view value, std::string_view what, double fallback,
                                  std::string_view unit)
{
    std::string warning;
    const double number = firstWordNumber(value, what, fallback, unit, warning);
    if (!warning.empty())
        warn(warning);
    return number;
}

void SoundingFile::forcePassThrough(std::string_view notice)
{
    if (qcMode(_config) == QcMode::Pass)
        return;
    warn(notice);
    _config.hold("DoQC", static_cast<int>(QcMode::Pass));
}

void SoundingFile::setGpsSondeCodes(std::string sondeType)
{
    _wmo = {.equipType = "8", .radCorrection = "0", .sondeType = std::move(sondeType), .trackingType = "08"};
}

void SoundingFile::noteDefaultCodes(std::string_view format)
{
    warn("- " + std::string(format) + " files hold no WMO instrument codes, so the message codes them from " +
         "defaults: 31313 " + _wmo.radCorrection + _wmo.sondeType + _wmo.trackingType + ", and a4 " +
         _wmo.equipType + " (measuring equipment) in part B.\n");
}

void SoundingFile::setLaunchInstant(double unixTime)
{
    _launchTime = unixTime;
    _launchDate = fromUnixTime(wholeUnixTime(unixTime));
}

void SoundingFile::leaveOut(const NextSounding& next)
{
    std::string text = stringFormat("- More than one sounding: read the first, of lines 1 to %d; left out: "
                                    "the sounding from line %d on",
                                    next.line - 1, next.line);
    if (!isMissing(next.launchTime))
        text += ", launched " + formatUtc("%Y-%m-%d %H:%M:%S UTC", wholeUnixTime(next.launchTime));
    warn(text + ".\n");
}

Lines SoundingFile::firstSounding(Lines lines, const std::optional<NextSounding>& next)
{
    if (!next)
        return lines;
    leaveOut(*next);
    return lines.first(static_cast<std::size_t>(next->line - 1));
}

void SoundingFile::releaseRecords()
{
    // The times and the record numbers stay, so that quality control can name the records it changes.
    for (Series& series : _series)
        if (&series != &sTime())
            series = Series(series.id());
}

void SoundingFile::reserveRecords(std::size_t count, std::span<const Quantity> quantities)
{
    _recordNumbers.reserve(count);
    rawSeries(Quantity::Time).reserve(count);
    for (const Quantity quantity : quantities)
        rawSeries(quantity).reserve(count);
}

void SoundingFile::appendRecord(const Record& record, std::span<const Quantity> quantities)
{
    if (record.unreadable.any() && record.line > 0)
        warnAtLine({"- Line {} holds a value that is not a number, which was taken as missing\n",
                    "- Lines {} hold values that are not numbers, which were taken as missing\n"},
                   record.line);
    const double time = record.time();
    rawSeries(Quantity::Time).appendValue(time, time);
    _recordNumbers.push_back(record.line > 0 ? record.line : -1);
    for (const Quantity quantity : quantities) {
        if (quantity != Quantity::Time)
            rawSeries(quantity).appendValue(record[quantity], time);
    }
}

void SoundingFile::storeRecords(std::vector<Record> records, std::span<const Quantity> quantities,
                                double firstTime, LeftOut leftOut)
{
    keepFirstFlight(records);
    if (!std::ranges::is_sorted(records, {}, &Record::time))
        std::ranges::stable_sort(records, {}, &Record::time);

    reserveRecords(records.size(), quantities);
    const auto leaveOut = [](std::vector<int>& lines, const Record& record) {
        if (record.line > 0)
            lines.push_back(record.line);
    };
    double lastTime = launchValueTime;
    for (const Record& record : records) {
        if (isMissing(record.time())) {
            leaveOut(leftOut.untimed, record);
        } else if (record.time() > lastTime && record.time() >= firstTime) {
            appendRecord(record, quantities);
            lastTime = record.time();
        } else {
            leaveOut(lastTime == launchValueTime ? leftOut.beforeLaunch : leftOut.repeated, record);
        }
    }
    warnLeftOut(leftOut);
}

void SoundingFile::warnLeftOut(const LeftOut& records)
{
    warnLeftOut(records, RecordNaming{});
}

void SoundingFile::warnLeftOut(const LeftOut& records, const RecordNaming& naming)
{
    const struct {
        const std::vector<int>& numbers;
        std::string_view one;
        std::string_view many;
    } reasons[] = {
        {records.untimed, "it has no time", "they have no time"},
        {records.beforeLaunch, "its time comes before the launch", "their times come before the launch"},
        {records.repeated, "its time repeats that of an earlier record",
         "their times repeat those of earlier records"},
        {records.outOfSequence, "its time is out of sequence", "their times are out of sequence"},
    };
    for (const auto& [numbers, one, many] : reasons)
        warnLeftOut(numbers, naming, one, many);
}

void SoundingFile::warnLeftOut(const std::vector<int>& numbers, const RecordNaming& naming,
                               std::string_view one, std::string_view many)
{
    if (!numbers.empty())
        warn(namedRecords(numbers, naming, "was left out: " + std::string(one),
                          "were left out: " + std::string(many)));
}

std::string SoundingFile::namedRecords(const std::vector<int>& numbers, const RecordNaming& naming,
                                       std::string_view one, std::string_view many)
{
    if (numbers.empty())
        return {};
    const bool single = numbers.size() == 1;
    return "- " + std::string(single ? naming.one : naming.many) + lineRanges(numbers) + naming.where + " " +
           std::string(single ? one : many) + ".\n";
}

void SoundingFile::warnLeftOut(const std::vector<int>& numbers, std::size_t unnamed, std::string_view one,
                               std::string_view many)
{
    warnLeftOut(numbers, _recordNaming, one, many);
    if (unnamed == 1)
        warn("- A record was left out: " + std::string(one) + ".\n");
    else if (unnamed > 1)
        warn(stringFormat("- %zu records were left out: %s.\n", unnamed, std::string(many).c_str()));
}

bool SoundingFile::minisondeCheck()
{
    const bool minisondeSet = _config.getSetName() == "mini-dropsonde";
    if (isQTV58() && !minisondeSet) {
        fail("This is a minisonde, but you are not using the mini-dropsonde config set. "
             "Please close all open sonde files, select the mini-dropsonde config set from "
             "File > Configuration, and reopen the file.\n");
        return false;
    }
    if (isRD41() && minisondeSet) {
        fail("This is not a minisonde, but you are using the mini-dropsonde config set. "
             "Please close all open sonde files, select a different config set from "
             "File > Configuration, and reopen the file.\n");
        return false;
    }
    return true;
}

void SoundingFile::removeEarlyData()
{
    const int first = sTime().firstAtOrAfter(_launchTime);
    if (first == 0)
        return;

    if (!_launchConfirmed && pressuresMoveBefore(_launchTime))
        warnEarlyRecords(first);
    const double lastEarlyTime = sTime().time(first - 1);
    for (Series& series : _series)
        series.timeTrimLeft(lastEarlyTime);
    if (std::cmp_less_equal(first, _recordNumbers.size()))
        _recordNumbers.erase(_recordNumbers.begin(), _recordNumbers.begin() + first);
}

bool SoundingFile::pressuresMoveBefore(double time) const
{
    // hPa: more than the cabin's pressure changes while a sonde waits in it, and than noise and spikes.
    constexpr double plainChange = 20;
    std::optional<double> lowest;
    std::optional<double> highest;
    for (const Value& sample : sPres()) {
        if (sample.time() >= time || isMissing(sample.data()) || !possible::pressure.holds(sample.data()))
            continue;
        lowest = std::min(lowest.value_or(sample.data()), sample.data());
        highest = std::max(highest.value_or(sample.data()), sample.data());
    }
    return lowest && *highest - *lowest > plainChange;
}

void SoundingFile::warnEarlyRecords(int count)
{
    std::vector<int> numbers;
    const bool numbered = std::cmp_equal(_recordNumbers.size(), sTime().length());
    for (int i = 0; numbered && i < count; ++i) {
        if (_recordNumbers[static_cast<std::size_t>(i)] >= 0)
            numbers.push_back(_recordNumbers[static_cast<std::size_t>(i)]);
    }
    warnLeftOut(
        numbers, static_cast<std::size_t>(count) - numbers.size(),
        "its time comes before the launch that the file states, which no fall of pressure confirms",
        "their times come before the launch that the file states, which no fall of pressure confirms");
}

void SoundingFile::toElapsedTime()
{
    Series& times = rawSeries(Quantity::Time);
    for (int i = 0; i < times.length(); ++i)
        times.setData(i, times.data(i) - _launchTime);
    for (Series& series : _series)
        series.toElapsedTime(_launchTime);
}

int SoundingFile::countTimesAfterLaunch(const std::vector<double>& times) const
{
    return static_cast<int>(std::ranges::count_if(
        times, [this](double time) { return time >= _launchTime && time - _launchTime <= _errorCountEnd; }));
}

} // namespace veyra
