#include "core/config/Registry.h"

#include <algorithm>

namespace veyra {

namespace {

constexpr const char* internalSet = "internal";

} // namespace

StoredOption<double> Registry::getDouble(std::string_view name, double defaultValue)
{
    const auto found = _numbers.find(name);
    return {found == _numbers.end() ? defaultValue : found->second, defaultValue};
}

StoredOption<std::string> Registry::getText(std::string_view name, std::string_view defaultText)
{
    const auto found = _texts.find(name);
    return {std::string(found == _texts.end() ? defaultText : found->second), std::string(defaultText)};
}

void Registry::set(std::string_view name, double value)
{
    _numbers[std::string(name)] = value;
}

void Registry::set(std::string_view name, std::string_view text)
{
    _texts[std::string(name)] = text;
}

bool Registry::save(bool /*immediateOnly*/)
{
    return true;
}

int Registry::status() const
{
    return 0;
}

std::string Registry::getActive1SetName() const
{
    return internalSet;
}

std::string Registry::getActive2SetName() const
{
    return internalSet;
}

std::vector<std::string> Registry::getSetNames() const
{
    return {internalSet};
}

bool Registry::hasSet(std::string_view name) const
{
    return std::ranges::count(getSetNames(), name) > 0;
}

void Registry::setActive1SetName(std::string_view /*name*/) {}

void Registry::setActive2SetName(std::string_view /*name*/) {}

bool Registry::useSet(std::string_view name)
{
    return name == internalSet;
}

std::string Registry::workingSetName() const
{
    return internalSet;
}

bool Registry::cloneSet(std::string_view /*from*/, std::string_view /*to*/)
{
    return true;
}

bool Registry::deleteSet(std::string_view /*name*/)
{
    return true;
}

std::optional<Option::OPTION_TYPE> Registry::getOptionType(std::string_view /*name*/) const
{
    return std::nullopt;
}

} // namespace veyra
