#pragma once

#include "core/products/DataFileSave.h"

namespace veyra {

/// The Dresk netCDF format. The first row gives the reference values, the others the records, from the
/// surface upwards.
class DataFileSaveNetcdf : public DataFileSave {
public:
    DataFileSaveNetcdf(std::string path, const Profile& profile, const EditorControl& control);
};

} // namespace veyra
