#include "core/config/ConfigSet.h"

#include "core/config/Registry.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>

namespace veyra {

double ConfigSet::value(std::string_view name, double fallback) const
{
    const ConfigItem* item = find(name);
    return item ? item->value() : fallback;
}

int ConfigSet::intValue(std::string_view name, int fallback) const
{
    const ConfigItem* item = find(name);
    return item ? item->intValue() : fallback;
}

bool ConfigSet::boolValue(std::string_view name, bool fallback) const
{
    const ConfigItem* item = find(name);
    return item ? item->boolValue() : fallback;
}

std::string ConfigSet::text(std::string_view name, std::string_view fallback) const
{
    const ConfigItem* item = find(name);
    return item ? item->text() : std::string(fallback);
}

ConfigItem* ConfigSet::find(std::string_view name)
{
    const auto found = _items.find(name);
    return found == _items.end() ? nullptr : &found->second;
}

const ConfigItem* ConfigSet::find(std::string_view name) const
{
    const auto found = _items.find(name);
    return found == _items.end() ? nullptr : &found->second;
}

bool ConfigSet::set(std::string_view name, double value)
{
    ConfigItem* item = find(name);
    if (item)
        item->set(value);
    return item != nullptr;
}

bool ConfigSet::set(std::string_view name, std::string_view text)
{
    ConfigItem* item = find(name);
    if (item)
        item->set(text);
    return item != nullptr;
}

std::string ConfigSet::setFromText(std::string_view name, std::string_view text)
{
    ConfigItem* item = find(name);
    if (!item)
        return "Option name: " + std::string(name) + " is not a valid config set item.";
    if (!item->isNumeric()) {
        item->set(text);
        return {};
    }

    const std::optional<double> number = text == "true" || text == "false"
                                             ? std::optional<double>(text == "true" ? 1 : 0)
                                             : decimal_from_string(text);
    if (!number)
        return "Value provided: " + std::string(text) +
               " is not a valid numeric input for this config set item: " + std::string(name);
    if (const std::optional<WholeNumbers> range = optionRange(name);
        range && !(*number >= range->lowest && *number <= range->highest && *number == std::floor(*number)))
        return "Value provided: " + std::string(text) + " is not one of the choices of " + std::string(name) +
               ": " + std::to_string(range->lowest) + " to " + std::to_string(range->highest);
    item->set(*number);
    return {};
}

void ConfigSet::hold(std::string_view name, double value)
{
    if (ConfigItem* item = find(name))
        item->hold(value);
}

void ConfigSet::release(std::string_view name)
{
    if (ConfigItem* item = find(name))
        item->release();
}

void ConfigSet::add(std::string_view name, double defaultValue, OptionFlags flags)
{
    const std::string key(name);
    _items.erase(key);
    _items.try_emplace(key, key, _registry, defaultValue, flags);
}

void ConfigSet::add(std::string_view name, std::string_view defaultText, OptionFlags flags)
{
    // Either view may point into the item that is replaced.
    const std::string key(name);
    const std::string text(defaultText);
    _items.erase(key);
    _items.try_emplace(key, key, _registry, text, flags);
}

void ConfigSet::add(std::span<const OptionDefinition> table)
{
    for (const OptionDefinition& option : table) {
        if (option.type == Option::OPTION_TYPE::String)
            add(option.name, option.text, option.flags);
        else
            add(option.name, option.number, option.flags);
    }
}

void ConfigSet::remove(std::string_view name)
{
    _items.erase(std::string(name));
}

void ConfigSet::restoreDefault()
{
    for (auto& [name, item] : _items)
        item.restoreDefault();
}

bool ConfigSet::changed() const
{
    return std::ranges::any_of(_items, [](const auto& entry) { return entry.second.changed(); });
}

bool ConfigSet::save(bool immediateOnly)
{
    if (!_registry.save(immediateOnly))
        return false;
    for (auto& [name, item] : _items) {
        if (!immediateOnly || item.isImmediateSave())
            item.hasBeenSaved();
    }
    return true;
}

std::string ConfigSet::getSetName() const
{
    return _registry.workingSetName();
}

std::vector<std::string> ConfigSet::getSetNames() const
{
    return _registry.getSetNames();
}

std::vector<std::string> ConfigSet::dump() const
{
    std::vector<std::string> lines;
    for (const auto& [name, item] : _items)
        lines.push_back(item.dump());
    return lines;
}

std::optional<double> decimal_from_string(std::string_view text)
{
    if (text.find_first_not_of("0123456789.+-") != std::string_view::npos)
        return std::nullopt;
    return parseNumber(text);
}

} // namespace veyra
