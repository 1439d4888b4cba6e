#pragma once

#include "core/readers/TableFile.h"

namespace veyra {

/// The JOV Sounding Format, for ascents and drops that have been through quality control: 14 header lines,
/// the launch row and the data rows.
class JOVFile : public TableFile {
public:
    JOVFile(std::string fileName, Lines lines, ConfigSet& config);

private:
    [[nodiscard]] bool scanHeader();
    [[nodiscard]] bool readData();
};

} // namespace veyra
