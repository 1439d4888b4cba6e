// What every sounding must satisfy once its reader has read it, whatever the format: the factory hands back
// no reader that has not been through this.
#include "core/model/PhysicalLimits.h"
#include "core/readers/SoundingFile.h"
#include "core/readers/ValueLimits.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace veyra {

namespace {

/// What a launch value may be.
std::optional<possible::Range> possibleLaunchRange(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Pres:
        return possible::pressure;
    case Quantity::Tdry:
        return possible::temperature;
    case Quantity::Rh0:
    case Quantity::Rh1:
    case Quantity::Rh2:
        return possible::humidity;
    case Quantity::Wspd:
        return possible::windSpeed;
    case Quantity::Wdir:
        return possible::windDirection;
    case Quantity::Lat:
        return possible::latitude;
    case Quantity::Lon:
        return possible::longitude;
    case Quantity::Alt:
    case Quantity::GpsAlt:
        return possible::height;
    default:
        return std::nullopt;
    }
}

} // namespace

/// The launch values go into the sounding as its first sample, which the limit check of quality control
/// does not reach: a launch pressure of 0 hPa would make every standard level above the first record.
double SoundingFile::usableLaunchValue(Quantity quantity) const
{
    const double value = _launch[quantity];
    if (!std::isfinite(value) || _beliedLaunch[static_cast<std::size_t>(quantity)])
        return missingValue;
    const std::optional<possible::Range> range = possibleLaunchRange(quantity);
    if (range && !isMissing(value) && !range->holds(value))
        return missingValue;
    return normalised(quantity, value);
}

void SoundingFile::checkSounding()
{
    refuseMoreRecordsThanAnInputHolds();
    if (!isValid())
        return;
    leaveOutRecordsAfterAGap();
    leaveOutImpossiblePressures();
    if (!isValid())
        return;
    leaveOutFollowingFlight();
    takeImpossibleValuesAsMissing();
    settleDirection();
    if (!isValid())
        return;
    leaveOutLaterFlight();
    leaveOutDescentAfterBurst();
    takeStrayPositionsAsMissing();
    followDirection();
    if (!isValid())
        return;
    checkLaunchAgainstRecords();
    takeLaunchPositionFromRecords();
}

/// Each product of an input is read again as an input, and can be only if the input holds no more records
/// than any input may: its lines and bytes leave room for them, whatever the format.
void SoundingFile::refuseMoreRecordsThanAnInputHolds()
{
    const auto records = static_cast<std::size_t>(dataPoints());
    if (records > mostRecords)
        fail("- The input holds " + withThousands(records) + " records, more than the " +
             withThousands(mostRecords) + " that any sounding file may hold, so it cannot be read.\n");
}

/// No flight lasts half a day: a record so far beyond the others has a garbled time, such as 99999 s in a
/// drop of ten minutes, and once the records are in order of time it and any like it come last. Where a
/// format states the time of day, its reader has left out such a record by its place among the lines.
void SoundingFile::leaveOutRecordsAfterAGap()
{
    const Series& times = sTime();
    for (int i = 1; i < times.length(); ++i) {
        if (times.time(i) > 0 && times.time(i) - times.time(i - 1) > secondsPerDay / 2) {
            std::vector<double> after;
            for (int j = i; j < times.length(); ++j)
                after.push_back(times.time(j));
            leaveOut(after, "its time is out of sequence", "their times are out of sequence");
            return;
        }
    }
}

/// A record whose pressure is beyond what quality control's limit check keeps is damaged as a whole: its
/// other values were measured at a place that no one knows. It goes whatever the QC mode, so that a file that
/// has been through quality control already gives the message of the file without it.
void SoundingFile::leaveOutImpossiblePressures()
{
    std::vector<double> times;
    for (const Value& sample : sPres()) {
        if (!isMissing(sample.data()) && !possible::pressure.holds(sample.data()))
            times.push_back(sample.time());
    }
    if (times.empty())
        return;

    const std::string range = possibleValues(Quantity::Pres)->between(possible::pressure);
    leaveOut(times, "its pressure is not " + range, "their pressures are not " + range);
    if (dataPoints() == 0)
        fail(noDataError);
}

void SoundingFile::leaveOut(const std::vector<double>& times, std::string_view one, std::string_view many)
{
    warn(namedRecords(times, "was left out: " + std::string(one), "were left out: " + std::string(many)));
    removeRecords(times);
}

std::string SoundingFile::namedRecords(const std::vector<double>& times, std::string_view one,
                                       std::string_view many) const
{
    std::vector<int> numbers;
    const bool numbered = std::cmp_equal(_recordNumbers.size(), sTime().length());
    for (int i = 0; numbered && i < sTime().length(); ++i) {
        if (_recordNumbers[i] >= 0 && std::ranges::binary_search(times, sTime().time(i)))
            numbers.push_back(_recordNumbers[i]);
    }
    std::string text = namedRecords(numbers, _recordNaming, one, many);
    if (const std::size_t unnamed = times.size() - numbers.size(); unnamed == 1)
        text += "- A record " + std::string(one) + ".\n";
    else if (unnamed > 1)
        text += stringFormat("- %zu records %s.\n", unnamed, std::string(many).c_str());
    return text;
}

void SoundingFile::removeRecords(const std::vector<double>& times)
{
    const auto doomed = [&times](const Value& sample) {
        return std::ranges::binary_search(times, sample.time());
    };
    if (std::cmp_equal(_recordNumbers.size(), sTime().length())) {
        std::size_t kept = 0;
        for (int i = 0; i < sTime().length(); ++i) {
            if (!doomed(sTime().getValue(i)))
                _recordNumbers[kept++] = _recordNumbers[i];
        }
        _recordNumbers.resize(kept);
    }
    for (Series& series : _series)
        series.removeIf(doomed);
}

} // namespace veyra
