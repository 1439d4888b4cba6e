#include "core/readers/NetCdfAccess.h"

#include "core/util/Missing.h"

#include <ncDim.h>
#include <ncGroup.h>
#include <ncGroupAtt.h>
#include <ncVar.h>
#include <ncVarAtt.h>

#include <cmath>

namespace veyra {

namespace {

// The library copies an element of a user-defined type whole, whatever buffer it is given.
bool isNumeric(const netCDF::NcType& type)
{
    return type.getId() >= NC_BYTE && type.getId() <= NC_UINT64 && type.getId() != NC_CHAR;
}

netCDF::NcVarAtt findAttribute(const netCDF::NcVar& variable, const std::string& name)
{
    if (variable.isNull())
        return {};
    const auto attributes = variable.getAtts();
    const auto found = attributes.find(name);
    return found == attributes.end() ? netCDF::NcVarAtt() : found->second;
}

std::string textOf(const netCDF::NcAtt& attribute)
{
    std::string text;
    if (attribute.isNull())
        return text;

    if (attribute.getType().getId() == NC_CHAR) {
        text.resize(attribute.getAttLength());
        attribute.getValues(text.data());
        text.resize(std::min(text.find('\0'), text.size()));
    } else if (attribute.getType().getId() == NC_STRING && attribute.getAttLength() == 1) {
        char* characters = nullptr;
        attribute.getValues(&characters);
        text = characters ? characters : "";
        nc_free_string(1, &characters);
    }
    return text;
}

std::optional<double> scalarOf(const netCDF::NcAtt& attribute)
{
    if (attribute.isNull() || !isNumeric(attribute.getType()) || attribute.getAttLength() != 1)
        return std::nullopt;
    double value = 0;
    attribute.getValues(&value);
    return value;
}

/// What the library gives for an element that was never written.
std::optional<double> fillValueOf(const netCDF::NcVar& variable)
{
    // Bytes are left out, as the netCDF conventions advise: their whole range may be in use.
    constexpr std::pair<nc_type, double> defaults[] = {
        {NC_SHORT, NC_FILL_SHORT},
        {NC_USHORT, NC_FILL_USHORT},
        {NC_INT, NC_FILL_INT},
        {NC_UINT, NC_FILL_UINT},
        {NC_INT64, static_cast<double>(NC_FILL_INT64)},
        {NC_UINT64, static_cast<double>(NC_FILL_UINT64)},
        {NC_FLOAT, NC_FILL_FLOAT},
        {NC_DOUBLE, NC_FILL_DOUBLE},
    };
    if (const std::optional<double> own = scalarOf(findAttribute(variable, "_FillValue")))
        return own;
    for (const auto& [type, fill] : defaults) {
        if (type == variable.getType().getId())
            return fill;
    }
    return std::nullopt;
}

} // namespace

std::size_t dimensionSize(const netCDF::NcGroup& group, const std::string& name)
{
    if (group.isNull())
        return 0;
    const netCDF::NcDim dimension = group.getDim(name);
    return dimension.isNull() ? 0 : dimension.getSize();
}

std::string textAttribute(const netCDF::NcGroup& group, const std::string& name)
{
    return textOf(group.getAtt(name));
}

std::string textAttribute(const netCDF::NcGroup& group, const std::string& variable, const std::string& name)
{
    return textOf(findAttribute(group.getVar(variable), name));
}

std::optional<std::vector<double>> readNumbers(const netCDF::NcGroup& group, const std::string& name,
                                               std::size_t length)
{
    const netCDF::NcVar variable = group.getVar(name);
    if (variable.isNull() || variable.getDimCount() != 1 || variable.getDim(0).getSize() != length ||
        !isNumeric(variable.getType()))
        return std::nullopt;

    std::vector<double> numbers(length);
    variable.getVar({0}, {length}, numbers.data());
    return numbers;
}

std::optional<std::vector<double>> readValues(const netCDF::NcGroup& group, const std::string& name,
                                              std::size_t length, NonFinite nonFinite)
{
    std::optional<std::vector<double>> values = readNumbers(group, name, length);
    if (!values)
        return std::nullopt;

    const netCDF::NcVar variable = group.getVar(name);
    const std::optional<double> sentinel = scalarOf(findAttribute(variable, "Missing_Value"));
    const std::optional<double> fill = fillValueOf(variable);
    // A fill or missing value of NaN equals no value, NaN included.
    const bool nanIsMissing =
        nonFinite == NonFinite::Missing || (sentinel && std::isnan(*sentinel)) || (fill && std::isnan(*fill));
    for (double& value : *values) {
        if (value == sentinel || value == fill || (std::isnan(value) && nanIsMissing) ||
            (std::isinf(value) && nonFinite == NonFinite::Missing))
            value = missingValue;
    }
    return values;
}

} // namespace veyra
