#include "core/model/SoundingType.h"

#include <iterator>

namespace veyra {

std::string SoundingTypeName(SoundingType type)
{
    constexpr const char* names[] = {"Unknown", "Thorv", "Dresk", "Kortu", "Kortu", "Nilp",
                                     "Jov",     "Frd",   "Csv",   "Wmo",   "Mw41"};
    const auto index = static_cast<std::size_t>(type);
    return names[index < std::size(names) ? index : 0];
}

} // namespace veyra
