#pragma once

#include "core/readers/TableFile.h"

namespace veyra {

/// The Dresk text format, for ascents: 15 header lines, the launch row and the data rows.
class DreskFile : public TableFile {
public:
    DreskFile(std::string fileName, Lines lines, ConfigSet& config);

private:
    [[nodiscard]] bool scanHeader();
    [[nodiscard]] bool readData();
};

} // namespace veyra
