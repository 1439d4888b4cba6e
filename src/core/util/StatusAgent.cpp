#include "core/util/StatusAgent.h"

#include <iostream>

namespace veyra {

StatusAgentCout::StatusAgentCout() : StatusAgentCout(std::cout) {}

StatusAgentCout::~StatusAgentCout()
{
    if (!_begun.empty())
        write(_begun + '\n');
}

// A step's line is written when it ends, so that each line goes out whole.
void StatusAgentCout::SetStatus(const std::string& text)
{
    _status = text;
    write(_begun + '\n');
    _begun = text;
}

void StatusAgentCout::AppendStatus(const std::string& text)
{
    write(_begun + '\n' + _status + text + '\n');
    _begun.clear();
}

void StatusAgentCout::write(const std::string& lines)
{
    _out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    _out.flush();
}

} // namespace veyra
