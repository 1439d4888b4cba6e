#include "support/flight/Printing.h"

#include "core/util/Numbers.h"

#include <cmath>

namespace veyra::test {

void appendColumns(std::string& out, const Record& record, std::span<const PrintedColumn> columns,
                   std::string_view separator)
{
    for (const PrintedColumn& column : columns) {
        out += separator;
        if (column.quantity && !isMissing(record.*column.quantity))
            appendFixed(out, record.*column.quantity, column.width, column.decimals);
        else if (column.missing)
            appendFixed(out, *column.missing, column.width, column.decimals);
    }
}

std::string timeStamp(const Flight& flight, double time, const char* format)
{
    const std::int64_t hundredths = flight.launchUnixTime() * 100 + std::llround(time * 100);
    return formatUtc(format, hundredths / 100) + stringFormat(".%02d", static_cast<int>(hundredths % 100));
}

std::string dFileLineStart(const Flight& flight, std::string_view tagAndCode, double time)
{
    return std::string(tagAndCode) + ' ' + flight.plan.sondeId + timeStamp(flight, time, " %y%m%d %H%M%S");
}

void appendDFileLine(std::string& out, const Flight& flight, std::string_view tagAndCode,
                     const Record& record, bool withGpsAltitude)
{
    constexpr PrintedColumn columns[] = {
        {&Record::pres, 7, 2, 9999}, {&Record::tdry, 6, 2, 99},  {&Record::rh, 6, 2, 999},
        {&Record::wdir, 6, 2, 999},  {&Record::wspd, 6, 2, 999}, {&Record::dz, 6, 2, 999},
        {&Record::lon, 11, 6, 999},  {&Record::lat, 10, 6, 99},  {&Record::alt, 8, 2, 99999},
        {&Record::sats, 3, 0, 99},   {&Record::rh, 6, 2, 999},   {&Record::rh, 6, 2, 999},
    };
    constexpr PrintedColumn gpsColumns[] = {
        {&Record::sats, 3, 0, 99}, {&Record::windError, 5, 2, 99}, {&Record::gpsAlt, 8, 2, 99999}};

    out += dFileLineStart(flight, tagAndCode, record.time);
    appendColumns(out, record, columns);
    if (withGpsAltitude)
        appendColumns(out, record, gpsColumns);
    out += '\n';
}

} // namespace veyra::test
