#include "core/readers/RadiosondeDFile.h"

#include "core/readers/HeaderValues.h"

namespace veyra {

RadiosondeDFile::RadiosondeDFile(std::string fileName, Lines lines, ConfigSet& config)
    : DFile(std::move(fileName), lines, config)
{
    setGpsSondeCodes("90");
}

void RadiosondeDFile::decodeLaunchLine(const DFileLine& line)
{
    _launchSeen = true;
    _sondeId = printable(line.sondeId);
    // Read whole, as the header's other values are: a time that ends in a stray byte states no launch.
    const TimeReading launch = readCompactDateAndTime(line.date, line.time);
    _launchTime =
        launch.time ? timeTag(line.date, line.time, Resolution::Tenths).value_or(missingValue) : missingValue;
    if (!isMissing(_launchTime))
        startDays(_launchTime);
    _launchDate = parseCompactTime(line.date, line.time).value_or(_launchDate);
}

std::optional<Record> RadiosondeDFile::decodeDataLine(const DFileLine& line, DFileLine::Layout layout,
                                                      int lineNumber)
{
    const std::optional<double> time = timeTag(line.date, line.time, Resolution::Tenths);
    if (!time) {
        warnUnreadableTime(lineNumber);
        return std::nullopt;
    }
    if (!acceptFields(line, layout, lineNumber))
        return std::nullopt;
    Record record = line.values(layout);
    record[Quantity::Time] = *time;
    record.line = lineNumber;
    return record;
}

void RadiosondeDFile::finish(std::vector<Record> records)
{
    using enum Quantity;
    constexpr Quantity quantities[] = {Pres, Tdry, Rh0, Rh1, Rh2,  Wdir,  Wspd,
                                       Dz,   Lon,  Lat, Alt, Sats, GpsAlt};

    finishDescription();
    if (!_launchSeen) {
        fail("- No launch line (LAU) found in file.\n");
    } else if (const bool exists = acceptLaunchDate(_launchDate);
               !exists || isMissing(_launchTime) || sec() > 59) {
        if (exists)
            fail(invalidLaunchError);
        // Without a launch time there is no telling which records follow the launch.
        if (!records.empty())
            return;
    }

    LeftOut leftOut;
    placeOnDays(records, leftOut.outOfSequence);
    for (Record& record : records)
        record[Time] -= _launchTime;
    storeRecords(std::move(records), quantities, launchValueTime, std::move(leftOut));
    if (dataPoints() == 0)
        fail(noDataError);
}

} // namespace veyra
