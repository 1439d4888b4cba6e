#pragma once

#include "support/flight/Flight.h"

#include <span>
#include <string>
#include <string_view>

// A flight as the contents of an input file. Text has LF line ends.
namespace veyra::test {

/// Holds drops and ascents, and goes through the whole of quality control.
[[nodiscard]] std::string printCsv(const Flight& flight);

// The dropsonde system's own files, of an RD41, with the records before launch and the checksum errors.
[[nodiscard]] std::string printKortu(const Flight& flight);
/// The bytes of a netCDF file.
[[nodiscard]] std::string printVyk(const Flight& flight);

/// Coded by hand, not from a flight: a drop at 16.3 N 58.5 W on the 12th at 17:42, with 1012 hPa, 27.2 °C
/// and 15 knots from 80 degrees at the surface, and the standard levels up to 500 hPa.
inline constexpr std::string_view tempDropMessage =
    "UZNT13 KWBC 121810\n"
    "XXAA 62185 99163 70585 04268 99012 27240 08015 00106 26436 08017\n"
    "92789 21225 09020 85519 17444 09518 70156 09660 12010 50587 06165\n"
    "24012 88999 77999\n"
    "31313 09608 81742\n"
    "XXBB 62188 99163 70585 04268 00012 27240 11850 17444 22700 09660\n"
    "33500 06165\n"
    "21212 00012 08015 11925 09020 22700 12010 33500 24012\n"
    "31313 09608 81742\n";

// Quality control passes these three through.
[[nodiscard]] std::string printJov(const Flight& flight);
[[nodiscard]] std::string printFrd(const Flight& flight);
[[nodiscard]] std::string printMw41(const Flight& flight);

[[nodiscard]] std::string printDresk(const Flight& flight);
[[nodiscard]] std::string printThorv(const Flight& flight);
[[nodiscard]] std::string printNilp(const Flight& flight);
/// With the pressures as they are before the reader corrects them.
[[nodiscard]] std::string printZorbe(const Flight& flight);

struct Format {
    std::string_view name;
    /// With its point. Only ".nc" means anything to the readers.
    std::string_view extension;
    bool holdsDrops;
    bool holdsAscents;
    /// The step of its record times (s): a flight with closer records loses some.
    double timeStep;
    std::string (*print)(const Flight&);
};

/// Every input format.
[[nodiscard]] std::span<const Format> formats();

/// The format of that name; throws when there is none.
[[nodiscard]] const Format& format(std::string_view name);

/// A drop where the format holds drops, else an ascent.
[[nodiscard]] Flight flightFor(const Format& format, const FlightPlan& plan = {});

[[nodiscard]] std::string withCrLf(std::string_view text);

} // namespace veyra::test
