#pragma once

#include <map>
#include <string>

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

} // namespace veyra
