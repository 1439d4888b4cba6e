#pragma once

#include "core/products/DataFileSave.h"

namespace veyra {

/// The JOV text format 1.1: 14 header lines, then fixed columns in time order, with the clock time.
class DataFileSaveJOV : public DataFileSave {
public:
    DataFileSaveJOV(std::string path, std::ostream& out, const Profile& profile,
                    const EditorControl& control);
};

} // namespace veyra
