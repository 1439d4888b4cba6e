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

} // namespace veyra
