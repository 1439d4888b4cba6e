#include "core/products/TextFormat.h"

#include "core/products/ProductAttributes.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

std::string withDetail(const std::string& text, const std::string& detail)
{
    return detail.empty() ? text : text + ", " + detail;
}

} // namespace

bool isPresent(double value)
{
    return std::isfinite(value) && !isMissing(value);
}

double PrintedTable::at(Profile::Column Profile::*quantity, std::size_t row) const
{
    if (quantity == &Profile::dp)
        return Profile::at(_dewPoints, row);
    if (quantity == _absent && (_profile.*quantity).empty())
        return Profile::at(_profile.*_from, row);
    return Profile::at(_profile.*quantity, row);
}

void appendRow(std::string& out, std::span<const TextColumn> columns, const PrintedTable& table,
               std::size_t row)
{
    for (const TextColumn& column : columns) {
        out += column.separator;
        const double value = column.quantity ? table.at(column.quantity, row) : missingValue;
        if (isPresent(value))
            appendFixed(out, value, column.width, column.decimals);
        else if (column.missing)
            appendFixed(out, *column.missing, column.width, column.decimals);
    }
}

std::string formatVal(double value, int width, int decimals, double missing)
{
    std::string text;
    appendFixed(text, isPresent(value) ? value : missing, width, decimals);
    return text;
}

std::string formatLoc(double angle)
{
    double degrees = 0;
    std::string minutes = stringFormat("%05.2f", std::modf(std::abs(angle), &degrees) * 60);
    if (minutes == "60.00") {
        degrees += 1;
        minutes = "00.00";
    }
    return formatFixed(degrees, 0) + " " + minutes;
}

std::string formatLoc(double angle, std::string_view hemispheres)
{
    return formatLoc(angle) + "'" + hemispheres[angle < 0 ? 0 : 1];
}

std::string oneLine(std::string_view text)
{
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

std::string headerLines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += oneLine(line) + "\n";
    return text;
}

std::string projectText(const SndMetaData& metadata)
{
    return withDetail(metadata.project, metadata.flight);
}

std::string platformText(const SndMetaData& metadata)
{
    return withDetail(metadata.platformType, metadata.platformId);
}

std::string launchTimeText(const SndMetaData& metadata)
{
    return stringFormat("%4d, %02d, %02d, %02d:%02d:%02d", metadata.year, metadata.month, metadata.day,
                        metadata.hour, metadata.min, metadata.sec);
}

double bestLaunchAltitude(const SndMetaData& metadata)
{
    const double gps = metadata.launchGpsAlt.usableValue();
    return isPresent(gps) ? gps : metadata.launchAlt.usableValue();
}

std::string dryBiasNote(const EditorControl::Attributes& attributes)
{
    const std::string applied = attributeText(attributes, "TDDryBiasCorrApplied");
    return applied == "TRUE" || applied == "true" ? "; TDDryBiasCorrApplied" : "";
}

} // namespace veyra
