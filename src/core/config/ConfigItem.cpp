#include "core/config/ConfigItem.h"

#include "core/config/Registry.h"
#include "core/util/Numbers.h"

namespace veyra {

ConfigItem::ConfigItem(std::string name, Registry& registry, double defaultValue, OptionFlags flags)
    : _name(std::move(name)), _registry(registry), _flags(flags), _numeric(true)
{
    const auto stored = flags.regGet ? registry.getDouble(_name, defaultValue)
                                     : StoredOption<double>{defaultValue, defaultValue, flags.immediateSave};
    _number = {stored.value, stored.value, stored.defaultValue};
    _flags.immediateSave = stored.immediate;
}

ConfigItem::ConfigItem(std::string name, Registry& registry, std::string_view defaultText, OptionFlags flags)
    : _name(std::move(name)), _registry(registry), _flags(flags), _numeric(false)
{
    const std::string text(defaultText);
    const auto stored = flags.regGet ? registry.getText(_name, text)
                                     : StoredOption<std::string>{text, text, flags.immediateSave};
    _text = {stored.value, stored.value, stored.defaultValue};
    _flags.immediateSave = stored.immediate;
}

int ConfigItem::intValue() const
{
    return clampedInt(value());
}

template <typename T>
void ConfigItem::assign(Values<T>& values, const T& value)
{
    if (value == values.current)
        return;
    values.current = value;
    if (_flags.regGet)
        _registry.set(_name, value);
    _changed = value != values.saved;
}

void ConfigItem::set(double value)
{
    if (_held == value)
        return;
    release();
    assign(_number, value);
}

void ConfigItem::set(std::string_view text)
{
    assign(_text, std::string(text));
}

void ConfigItem::restoreDefault()
{
    if (_numeric)
        assign(_number, _number.byDefault);
    else
        assign(_text, _text.byDefault);
}

void ConfigItem::hasBeenSaved()
{
    _number.saved = _number.current;
    _text.saved = _text.current;
    _changed = false;
}

std::string ConfigItem::dump() const
{
    return "Config Item " + _name + ": val:" + (_numeric ? stringFormat("%.1g", value()) : text()) +
           " regGet: " + (_flags.regGet ? '1' : '0') + '\0';
}

} // namespace veyra
