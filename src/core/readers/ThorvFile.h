#pragma once

#include "core/readers/TableFile.h"

namespace veyra {

/// The file of the Thorv GPS sounding system, for ascents: 15 header lines, the launch row and the data rows.
class ThorvFile : public TableFile {
public:
    ThorvFile(std::string fileName, Lines lines, ConfigSet& config);

private:
    [[nodiscard]] bool scanHeader();
    [[nodiscard]] bool readData();
};

} // namespace veyra
