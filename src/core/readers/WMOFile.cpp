#include "core/readers/WMOFile.h"

#include "core/util/Missing.h"
#include "core/util/UtcTime.h"

namespace veyra {

namespace {

/// The day and the launch's hour and minute as the message codes them, each missing where it has none.
UtcTime statedDate(const TempDecode& message)
{
    constexpr int missing = static_cast<int>(missingValue);
    const int nominalHour = message.obsHour() >= 0 ? message.obsHour() : missing;
    return {.year = missing,
            .month = missing,
            .day = message.dayOfMonth() > 0 ? message.dayOfMonth() : missing,
            .hour = message.hasObsTime() ? message.obsTime() / 100 : nominalHour,
            .minute = message.hasObsTime() ? message.obsTime() % 100 : missing,
            .second = missing};
}

/// The day and hour of the part identification, which section 7's launch time does not make right.
UtcTime nominalDate(const TempDecode& message)
{
    constexpr int missing = static_cast<int>(missingValue);
    UtcTime date = statedDate(message);
    date.hour = message.obsHour() >= 0 ? message.obsHour() : missing;
    date.minute = missing;
    return date;
}

} // namespace

WMOFile::WMOFile(std::string name, Lines lines, ConfigSet& config)
    : SoundingFile(std::move(name), lines, config)
{
    valid();
    _soundingType = SoundingType::Wmo;
    setGpsSondeCodes("90");

    std::string text;
    for (const std::string_view line : lines)
        text.append(line) += '\n';
    try {
        _tempDecode = TempDecode(text);
    } catch (const TempDecodeError& error) {
        fail(error.what());
        return;
    }
    // A NIL report may still be followed by reports that were left out.
    for (const std::string& skipped : _tempDecode.skipped())
        warn("- " + skipped + "\n");
    if (_tempDecode.isNil()) {
        fail(nilReport);
        return;
    }

    _ascending = _tempDecode.messageType() != TempDecode::WMO_MESSAGE_TYPE::TempDrop;
    _description = "WMO " + _tempDecode.wmoType();
    if (!acceptLaunchDate(nominalDate(_tempDecode)) || !acceptLaunchDate(statedDate(_tempDecode)))
        return;
    // The message names no year or month, so they stay those of 1970-01; the BUFR product places them.
    const UtcTime launch = _tempDecode.launchDate(processingTime());
    _launchDate = {.day = launch.day, .hour = launch.hour, .minute = launch.minute};
    if (_tempDecode.hasLatitude())
        _launch[Quantity::Lat] = _tempDecode.latitude();
    if (_tempDecode.hasLongitude())
        _launch[Quantity::Lon] = _tempDecode.longitude();
}

} // namespace veyra
