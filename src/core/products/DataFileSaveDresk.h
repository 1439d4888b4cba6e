#pragma once

#include "core/products/DataFileSave.h"

namespace veyra {

/// The Dresk text format: 15 header lines, then fixed columns from the surface upwards.
class DataFileSaveDresk : public DataFileSave {
public:
    DataFileSaveDresk(std::string path, std::ostream& out, const Profile& profile,
                      const EditorControl& control);
};

} // namespace veyra
