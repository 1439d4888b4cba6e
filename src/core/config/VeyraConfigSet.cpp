#include "core/config/VeyraConfigSet.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace veyra {

namespace {

/// By the number of the mode.
constexpr std::array<std::string_view, 4> modeNames = {"none", "normal", "pass", "tddrybias"};

} // namespace

VeyraConfigSet::VeyraConfigSet(Registry& registry) : ConfigSet(registry)
{
    add(builtInOptions());
}

std::string VeyraConfigSet::doqcToString(DOQC_CHOICES mode)
{
    const auto index = static_cast<std::size_t>(mode);
    return std::string(modeNames[index < modeNames.size() ? index : 0]);
}

VeyraConfigSet::DOQC_CHOICES VeyraConfigSet::stringToDoqc(std::string_view name)
{
    const auto* found = std::ranges::find(modeNames, name);
    if (found == modeNames.end())
        throw std::runtime_error("not a recognized qc mode: " + std::string(name));
    return static_cast<DOQC_CHOICES>(found - modeNames.begin());
}

} // namespace veyra
