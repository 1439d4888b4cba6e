#include "core/util/Files.h"
#include "core/util/Strings.h"
#include "support/Process.h"
#include "support/flight/Formats.h"

#include <cstdlib>
#include <iostream>

namespace veyra::test {
namespace {

void write(const std::string& name, std::string_view contents)
{
    if (writeFile(sourcePath(name), contents))
        return;
    std::cerr << "cannot write: " << name << '\n';
    std::exit(EXIT_FAILURE);
}

void writeExample()
{
    write("examples/synthetic-drop.txt", printKortu(drop({.rate = 1,
                                                          .noise = 1,
                                                          .cabinWarm = true,
                                                          .checksumErrors = 0.01,
                                                          .spikes = 0.01,
                                                          .project = "SYNTHETIC"})));
}

/// Short flights, so that a mutation has a fair chance to hit what matters.
void writeSeeds()
{
    const std::string folder = "fuzz/seeds/sounding/";
    const FlightPlan lowDrop{.startHeight = 900, .recordCount = 60, .noise = 1};
    const FlightPlan lowAscent{.burstHeight = 900, .recordCount = 60, .noise = 1};
    for (const Format& format : formats())
        if (format.extension != ".nc")
            write(folder + lowered(format.name),
                  format.print(format.holdsDrops ? drop(lowDrop) : ascent(lowAscent)));
    write(folder + "csv-ascent", printCsv(ascent({.recordCount = 80})));
    write(folder + "nilp-descent",
          printNilp(ascent({.burstHeight = 900, .descentAfterBurst = true, .recordCount = 120})));
    write(folder + "temp", tempDropMessage);
}

} // namespace
} // namespace veyra::test

int main()
{
    veyra::test::writeExample();
    veyra::test::writeSeeds();
}
