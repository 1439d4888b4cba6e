#pragma once

#include "core/products/DataFileSave.h"

namespace veyra {

/// The Dresk netCDF format. The first row gives the reference values, the others the records, from the
/// surface upwards. The stream receives nothing when the file cannot be made.
class DataFileSaveNetcdf : public DataFileSave {
public:
    DataFileSaveNetcdf(std::string path, std::ostream& out, const Profile& profile,
                       const EditorControl& control);
};

} // namespace veyra
