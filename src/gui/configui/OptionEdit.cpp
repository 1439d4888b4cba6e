#include "gui/configui/OptionEdit.h"

#include "core/config/ConfigItem.h"
#include "core/util/Numbers.h"

namespace veyra {

OptionEdit::OptionEdit(const OptionField& field, ConfigItem& item)
    : _item(item), _kind(field.rule.kind), _range(field.rule.range), _emptyIsZero(field.rule.emptyIsZero)
{
    if (field.rule.pattern)
        _pattern.setPattern(QRegularExpression::anchoredPattern(field.rule.pattern));
    if (field.maxLength > 0)
        setMaxLength(field.maxLength);
    setInputMask(field.mask);
    setReadOnly(_kind == FieldRule::Kind::Path);
}

void OptionEdit::showOption()
{
    const QString value =
        _item.isNumeric() ? QString::number(_item.value()) : QString::fromStdString(_item.text());
    showInstead(value);
}

void OptionEdit::showInstead(const QString& text)
{
    // Cut to the limit, 1.23457e+06 would read as another number.
    setMaxLength(std::max(maxLength(), text.size()));
    setText(text);
    setCursorPosition(0);
    _shown = this->text();
}

void OptionEdit::storeOption()
{
    if (!isEdited() || !isAcceptable())
        return;
    if (_item.isNumeric())
        _item.set(*number());
    else
        _item.set(text().toStdString());
    _shown = text();
}

bool OptionEdit::isAcceptable() const
{
    return _item.isNumeric() ? number().has_value() : _pattern.match(text()).hasMatch();
}

double OptionEdit::pendingValue() const
{
    return isEdited() ? number().value_or(_item.value()) : _item.value();
}

std::optional<double> OptionEdit::number() const
{
    if (_emptyIsZero && isBlank())
        return 0;
    const std::string entry = text().toStdString();
    std::optional<double> value;
    if (_kind == FieldRule::Kind::Integer)
        value = parseInt(entry);
    else
        value = parseNumber(entry);
    if (value && _range && (*value < _range->minimum || *value > _range->maximum))
        return std::nullopt;
    return value;
}

} // namespace veyra
