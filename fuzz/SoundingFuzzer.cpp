#include "support/road/WholeRoad.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>

/// Any text gives products or a stated error. The length of the input chooses the QC mode.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using veyra::QcMode;
    constexpr QcMode modes[] = {QcMode::Normal, QcMode::Pass, QcMode::Normal, QcMode::TdDryBias,
                                QcMode::Normal};

    const veyra::test::WholeRoad road;
    const auto outcome =
        road.run({reinterpret_cast<const char*>(data), size}, ".txt", modes[size % std::size(modes)]);
    if (!outcome.fault.empty()) {
        std::cerr << outcome.fault << '\n';
        std::abort();
    }
    return 0;
}
