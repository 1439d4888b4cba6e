#include "support/flight/Formats.h"

#include "core/util/Strings.h"

#include <algorithm>
#include <stdexcept>

namespace veyra::test {

std::span<const Format> formats()
{
    // clang-format off
    static constexpr Format table[] = {
        // name   extension  drops  ascents  time step
        {"Csv",   ".csv",    true,  true,    0.01, printCsv},
    };
    // clang-format on
    return table;
}

const Format& format(std::string_view name)
{
    const auto found = std::ranges::find(formats(), name, &Format::name);
    if (found == formats().end())
        throw std::invalid_argument("No format is named " + std::string(name));
    return *found;
}

Flight flightFor(const Format& format, const FlightPlan& plan)
{
    return format.holdsDrops ? drop(plan) : ascent(plan);
}

std::string withCrLf(std::string_view text)
{
    return replaceAll(text, "\n", "\r\n");
}

} // namespace veyra::test
