#pragma once

#include "core/products/DataFileSave.h"

namespace veyra {

/// The NOAA FRD dropwindsonde record: 21 header lines, then fixed columns for every row but the first.
class DataFileSaveFRD : public DataFileSave {
public:
    DataFileSaveFRD(std::string path, std::ostream& out, const Profile& profile,
                    const EditorControl& control);
};

} // namespace veyra
