#pragma once

#include <map>
#include <string>
#include <string_view>

namespace veyra {

/// One option of one set, with its values as the texts that veyra.xml holds.
struct Option {
    enum class OPTION_TYPE { Numeric = 0, Bool = 1, String = 2 };

    OPTION_TYPE type = OPTION_TYPE::Numeric;
    std::string current;
    std::string defaultText;
    bool immediate = false;
};

/// The options of one set, by name.
using OptionMap = std::map<std::string, Option, std::less<>>;

/// "numeric", "bool" or "string".
[[nodiscard]] std::string_view optionTypeName(Option::OPTION_TYPE type);
/// Any other name gives String.
[[nodiscard]] Option::OPTION_TYPE optionType(std::string_view name);

/// "true" or "false" for the type Bool, else the number with six decimals.
[[nodiscard]] std::string optionText(Option::OPTION_TYPE type, double value);
/// 0 for a text that is neither "true" (Bool) nor begins with a finite number (the other types).
[[nodiscard]] double optionNumber(Option::OPTION_TYPE type, std::string_view text);

} // namespace veyra
