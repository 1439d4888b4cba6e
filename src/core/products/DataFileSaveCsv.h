#pragma once

#include "core/products/DataFileSave.h"

namespace veyra {

/// Veyra's CSV format: lines of names and values, then a "Data" line for every record of the sonde.
class DataFileSaveCsv : public DataFileSave {
public:
    DataFileSaveCsv(std::string path, std::ostream& out, const Profile& profile,
                    const EditorControl& control);
};

} // namespace veyra
