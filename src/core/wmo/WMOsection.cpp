#include "core/wmo/WMOsection.h"

namespace veyra {

WMOcodeGroup& WMOsection::insertGroup(std::string text, int index)
{
    const bool exists = index >= 0 && index < std::ssize(groups);
    return *groups.emplace(exists ? groups.begin() + index : groups.end(), std::move(text));
}

void WMOsection::deleteGroup(int index)
{
    if (index >= 0 && index < std::ssize(groups))
        groups.erase(groups.begin() + index);
}

} // namespace veyra
