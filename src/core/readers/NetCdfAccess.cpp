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
                                              std::size_t length)
{
    std::optional<std::vector<double>> values = readNumbers(group, name, length);
    if (!values)
        return std::nullopt;

    const std::optional<double> sentinel = scalarOf(findAttribute(group.getVar(name), "Missing_Value"));
    for (double& value : *values) {
        if (!std::isfinite(value) || value == sentinel)
            value = missingValue;
    }
    return values;
}

} // namespace veyra
