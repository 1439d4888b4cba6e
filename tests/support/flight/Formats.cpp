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
        {"Kortu", ".1",      true,  false,   0.01, printKortu},
        {"Vyk",   ".nc",     true,  false,   0.01, printVyk},
        {"Jov",   ".jov",    true,  true,    0.01, printJov},
        {"Frd",   ".frd",    true,  false,   0.01, printFrd},
        {"Mw41",  ".txt",    false, true,    0.01, printMw41},
        {"Dresk", ".xjd",    false, true,    0.1,  printDresk},
        {"Thorv", ".txt",    false, true,    0.1,  printThorv},
        {"Nilp",  ".1",      false, true,    0.1,  printNilp},
        {"Zorbe", ".1",      false, true,    0.1,  printZorbe},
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
