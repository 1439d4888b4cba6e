#pragma once

#include "support/flight/Flight.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the printers of the text formats share.
namespace veyra::test {

struct PrintedColumn {
    /// Null for a column that no reader takes, which always holds its missing form.
    double Record::*quantity;
    int width;
    int decimals;
    /// What stands for a missing value; nothing leaves the field empty.
    std::optional<double> missing;
};

/// Appends the record's columns, each after the separator.
void appendColumns(std::string& out, const Record& record, std::span<const PrintedColumn> columns,
                   std::string_view separator = " ");

/// The time of day of a moment of the flight (s since launch), by a `strftime` format that ends in the
/// seconds, and then its hundredths: "%y%m%d %H%M%S" gives "240912 174210.25".
[[nodiscard]] std::string timeStamp(const Flight& flight, double time, const char* format);

/// The start of a line of a D-file, up to its time: "NILP-T01 LAU 241530117 240912 174210.00".
[[nodiscard]] std::string dFileLineStart(const Flight& flight, std::string_view tagAndCode, double time);

/// Appends a data or aircraft line of a D-file, which ends with the two sensor humidities or with the
/// GPS altitude.
void appendDFileLine(std::string& out, const Flight& flight, std::string_view tagAndCode,
                     const Record& record, bool withGpsAltitude);

} // namespace veyra::test
