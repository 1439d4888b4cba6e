#include "core/config/Option.h"

#include "core/util/Numbers.h"

namespace veyra {

using enum Option::OPTION_TYPE;

std::string_view optionTypeName(Option::OPTION_TYPE type)
{
    return type == Numeric ? "numeric" : type == Bool ? "bool" : "string";
}

Option::OPTION_TYPE optionType(std::string_view name)
{
    return name == optionTypeName(Numeric) ? Numeric : name == optionTypeName(Bool) ? Bool : String;
}

std::string optionText(Option::OPTION_TYPE type, double value)
{
    if (type == Bool)
        return value != 0 ? "true" : "false";
    return formatFixed(value, 6);
}

double optionNumber(Option::OPTION_TYPE type, std::string_view text)
{
    if (type == Bool)
        return text == "true" ? 1 : 0;
    return leadingNumber(text).value_or(0);
}

} // namespace veyra
