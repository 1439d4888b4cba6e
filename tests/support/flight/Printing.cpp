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

} // namespace veyra::test
