#pragma once

#include "core/products/DataFileSave.h"

namespace veyra {

/// One WMO BUFR message, TEMP for an ascent and TEMP DROP for a drop, after an optional heading line.
/// The stream receives nothing when the message cannot be made.
class DataFileSaveBufr : public DataFileSave {
public:
    /// `tableDir` need not hold the tables, and `levels` may be null.
    DataFileSaveBufr(const std::string& tableDir, std::string path, std::ostream& out, const Profile& profile,
                     const EditorControl& control, const Levels* levels);
};

} // namespace veyra
