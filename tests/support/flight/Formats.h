#pragma once

#include "support/flight/Flight.h"

#include <span>
#include <string>
#include <string_view>

// A flight as the contents of an input file. Text has LF line ends.
namespace veyra::test {

/// Holds drops and ascents, and goes through the whole of quality control.
[[nodiscard]] std::string printCsv(const Flight& flight);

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
