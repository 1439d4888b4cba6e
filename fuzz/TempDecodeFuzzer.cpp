#include "core/tempdecode/TempDecode.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

/// Any text gives finite levels or a decode error. Every other exception ends the run as a find.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const veyra::TempDecode message({reinterpret_cast<const char*>(data), size});
        for (const auto& levels : {message.allLevels(), message.profile()})
            for (const auto& level : levels)
                for (const auto& field : level.fields)
                    if (!std::isfinite(field.second))
                        std::abort();
    } catch (const veyra::TempDecodeError&) {
    }
    return 0;
}
