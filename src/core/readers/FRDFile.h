#pragma once

#include "core/readers/TableFile.h"

namespace veyra {

/// NOAA FRD, for drops that have been through quality control: 19 header lines, which hold the launch
/// observation, and the data rows.
class FRDFile : public TableFile {
public:
    FRDFile(std::string fileName, Lines lines, ConfigSet& config);

private:
    [[nodiscard]] Record readRow(const RowFields& fields) const override;
    [[nodiscard]] bool scanHeader();
    /// Whether the rows are written without their LAT and LON columns.
    [[nodiscard]] bool rowsLackPositions() const;
    /// Places the launch altitude, whose meaning depends on the direction.
    void followDirection() override;
};

} // namespace veyra
