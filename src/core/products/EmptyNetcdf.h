#pragma once

#include <string_view>

namespace veyra {

/// An empty netCDF-4 file as the netCDF library writes one to a disk, made when the program is built.
extern const std::string_view emptyNetcdf4File;

} // namespace veyra
