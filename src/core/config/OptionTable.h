#pragma once

#include "core/config/ConfigItem.h"
#include "core/config/Option.h"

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

/// How many whole numbers, from 0 up, the option may take: 2 for a toggle, 0 for one that takes any number.
[[nodiscard]] int optionChoices(std::string_view name);

} // namespace veyra
