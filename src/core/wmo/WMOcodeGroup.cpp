#include "core/wmo/WMOcodeGroup.h"

#include "core/util/Strings.h"

namespace veyra {

WMOcodeGroup::WMOcodeGroup(std::string text, bool newLine)
    : _text(std::move(text)), _initialText(_text), _newLine(newLine)
{
}

bool WMOcodeGroup::modified() const
{
    return trimmed(_text) != trimmed(_initialText);
}

} // namespace veyra
