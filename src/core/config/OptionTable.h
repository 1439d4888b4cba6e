#pragma once

#include "core/config/ConfigItem.h"
#include "core/config/Option.h"

#include <optional>
#include <span>
#include <string_view>

namespace veyra {

/// An option with its built-in default: `text` for the type String, else `number`.
struct OptionDefinition {
    std::string_view name;
    Option::OPTION_TYPE type;
    double number;
    std::string_view text;
    OptionFlags flags;
};

/// The options of every program.
[[nodiscard]] std::span<const OptionDefinition> builtInOptions();

/// The product choices and the folder that BatchVeyra adds to them.
[[nodiscard]] std::span<const OptionDefinition> batchOptions();

/// The lengths of the Comm page's lists of serial ports and of baud rates, which "CommPortIndex" and
/// "BaudRateIndex" count in from the top.
inline constexpr int commPortChoices = 10;
inline constexpr int baudRateChoices = 7;

/// The observation numbers of the 61616 group, "OB 01" to "OB 99".
inline constexpr int lowestObsNum = 1;
inline constexpr int highestObsNum = 99;

/// The whole numbers that an option may take.
struct WholeNumbers {
    int lowest;
    int highest;
};

/// From 0 to 1 for a toggle; none for an option that takes any number.
[[nodiscard]] std::optional<WholeNumbers> optionRange(std::string_view name);

} // namespace veyra
