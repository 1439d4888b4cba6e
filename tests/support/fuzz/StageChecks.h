#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veyra::test {

/// What a fuzz target judges: any bytes give the empty text, or the fault that they reveal. The targets in
/// fuzz/ abort on a fault, and the tests replay their seeds and finds through the same checks.
using StageCheck = std::string (*)(std::span<const std::uint8_t> bytes);

/// Recognition and reading of text: no reader, an invalid one, or series without missing or
/// non-finite samples whose winds share their times.
[[nodiscard]] std::string checkReading(std::span<const std::uint8_t> bytes);
/// Levels, TEMP message and BUFR product of the random sounding that the bytes describe: printable text,
/// and a stated error or a BUFR message that decodes to the writer's samples.
[[nodiscard]] std::string checkMessage(std::span<const std::uint8_t> bytes);
/// The TEMP message of a random sounding decodes to the levels that were coded, within the resolution of
/// the code, and every standard level with a temperature is among them.
[[nodiscard]] std::string checkRoundTrip(std::span<const std::uint8_t> bytes);
/// Any text gives finite levels or a decode error.
[[nodiscard]] std::string checkTempDecode(std::span<const std::uint8_t> bytes);
/// Any text gives products or a stated error through the whole road of VeyraQC.
[[nodiscard]] std::string checkSounding(std::span<const std::uint8_t> bytes);

/// For a fuzz target: prints the fault, if any, and aborts, which makes the input a find.
int judgeOrAbort(StageCheck check, const std::uint8_t* data, std::size_t size);

struct FuzzStage {
    /// The fuzz target, the folder of its seeds in fuzz/seeds.
    std::string_view name;
    StageCheck check;
};

inline constexpr FuzzStage fuzzStages[] = {{"reading", checkReading},
                                           {"message", checkMessage},
                                           {"roundtrip", checkRoundTrip},
                                           {"tempdecode", checkTempDecode},
                                           {"sounding", checkSounding}};

} // namespace veyra::test
