#pragma once

#include <string>
#include <string_view>

namespace veyra {

/// The veyra.xml of a new installation: every option of the tables in each of the eight standard sets.
/// The build also writes it to the file that CMake's VEYRA_DEFAULT_CONFIG names.
[[nodiscard]] std::string defaultConfigXml();

/// The definition of the format, which a file can refer to as "veyra.dtd".
[[nodiscard]] std::string_view veyradtd();

} // namespace veyra
