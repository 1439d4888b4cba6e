#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace netCDF {
class NcGroup;
}

// Reading from a netCDF file whose shapes and types are not to be trusted. What is absent or has the wrong
// form gives nothing; other failures are the library's exceptions.
namespace veyra {

/// 0 when the group or the dimension does not exist.
[[nodiscard]] std::size_t dimensionSize(const netCDF::NcGroup& group, const std::string& name);

/// A text attribute of the group; empty when there is none.
[[nodiscard]] std::string textAttribute(const netCDF::NcGroup& group, const std::string& name);
/// A text attribute of one of its variables.
[[nodiscard]] std::string textAttribute(const netCDF::NcGroup& group, const std::string& variable,
                                        const std::string& name);

/// A one-dimensional numeric variable of exactly `length` elements, as it is stored.
[[nodiscard]] std::optional<std::vector<double>> readNumbers(const netCDF::NcGroup& group,
                                                             const std::string& name, std::size_t length);
/// What `readValues` makes of a value that is no finite number and neither the fill nor "Missing_Value".
enum class NonFinite {
    Missing,
    Kept, ///< as for a launch value, which quality control names as impossible
};

/// The same, with `missingValue` for what was never written or equals the variable's "Missing_Value", and
/// for what is not finite unless it is kept.
[[nodiscard]] std::optional<std::vector<double>> readValues(const netCDF::NcGroup& group,
                                                            const std::string& name, std::size_t length,
                                                            NonFinite nonFinite = NonFinite::Missing);

} // namespace veyra
