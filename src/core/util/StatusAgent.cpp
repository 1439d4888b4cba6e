#include "core/util/StatusAgent.h"

#include <iostream>

namespace veyra {

StatusAgentCout::StatusAgentCout() : StatusAgentCout(std::cout) {}

void StatusAgentCout::SetStatus(const std::string& text)
{
    _status = text;
    _out << std::endl << text;
}

void StatusAgentCout::AppendStatus(const std::string& text)
{
    _out << std::endl << _status << text << std::endl;
}

} // namespace veyra
