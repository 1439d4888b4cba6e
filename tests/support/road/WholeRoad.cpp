#include "support/road/WholeRoad.h"

#include "apps/veyraqc/QcProcessor.h"
#include "core/util/Strings.h"

#include <ncDim.h>
#include <ncFile.h>
#include <ncVar.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace veyra::test {

namespace {

/// As a word, so that "information" does not count.
bool spellsNonFinite(std::string_view text)
{
    for (const std::string_view word : {"nan", "inf"})
        for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1))
            if ((at == 0 || !isAlpha(text[at - 1])) && (at + 3 == text.size() || !isAlpha(text[at + 3])))
                return true;
    return false;
}

bool holdsNonFinite(const netCDF::NcVar& variable)
{
    if (variable.getType() != netCDF::ncFloat && variable.getType() != netCDF::ncDouble)
        return false;
    std::size_t count = 1;
    for (const netCDF::NcDim& dimension : variable.getDims())
        count *= dimension.getSize();
    std::vector<double> values(count);
    if (count > 0)
        variable.getVar(values.data());
    return !std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

std::string nonFiniteVariable(const std::string& path)
{
    const netCDF::NcFile file(path, netCDF::NcFile::read);
    for (const auto& [name, variable] : file.getVars())
        if (holdsNonFinite(variable))
            return name;
    return {};
}

} // namespace

WholeRoad::Outcome WholeRoad::run(std::string_view input, std::string_view extension, QcMode mode) const
{
    RequestedProducts products;
    for (const auto product : RequestedProducts::all)
        (products.*product).fileName = (products.*product).name();

    const std::string name = "input" + std::string(extension);
    _dir.write(name, input);
    std::istringstream stream{std::string(input)};
    std::ostringstream errors;
    QcProcessor processor(errors);
    processor.setOutputOptions(products);
    processor.overrideConfigOptions("descendingNILP=1");
    processor.getConfigSet().set("DoQC", static_cast<int>(mode));

    // A product that would hold nothing of this input (of a TEMP message, all but BUFR) is refused with
    // its reason, after the sounding was read.
    if (!processor.processOneFile(name, stream, false, std::nullopt) &&
        !contains(errors.view(), "product is not written: ")) {
        // The first line says that there is no configuration file.
        const bool explained = splitWords(errors.view(), "\n").size() > 1;
        return {false, explained ? "" : "refused without a reason"};
    }

    // Header texts are copied into the products, whatever they spell.
    if (!contains(input, "nan") && !contains(input, "inf"))
        for (const char* product : {"jov", "frd", "csv", "dresk", "wmo", "svg"})
            if (_dir.has(product) && spellsNonFinite(_dir.read(product)))
                return {true, std::string("nan or inf in ") + product};
    if (_dir.has("netcdf") && !_dir.read("netcdf").empty())
        if (const std::string variable = nonFiniteVariable("netcdf"); !variable.empty())
            return {true, "nan or inf in the netCDF variable " + variable};
    return {true, ""};
}

} // namespace veyra::test
