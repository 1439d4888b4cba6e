#pragma once

#include "core/config/Option.h"

#include <optional>

namespace veyra {

struct ConfigContents {
    std::string active1;
    std::string active2;
    /// Elements of one name make one set, and one without options makes none.
    std::map<std::string, OptionMap, std::less<>> sets;
};

/// What the text of a veyra.xml says; nothing unless it is well formed, has a set and names an active one.
/// Builds no document tree, which would take several times as long at every start of a program.
/// `why` receives, in words, what makes the text unusable.
[[nodiscard]] std::optional<ConfigContents> readConfig(std::string_view text, std::string* why = nullptr);

} // namespace veyra
