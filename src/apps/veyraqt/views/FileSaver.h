#pragma once

#include "core/products/Product.h"

#include <QString>

#include <optional>

namespace veyra {

/// Writes a table of raw or QC data in the format that a file dialog's filter names.
class FileSaver {
public:
    /// `filter` is like "netCDF (*.nc)", or the bare extension. The extension is appended to a name that
    /// lacks it. `levels` go into BUFR only, whose tables are found through the settings of `appName`.
    /// Fails without touching a file when the filter names no format.
    static SaveResult saveFile(const QString& appName, const QString& fileName, const QString& filter,
                               const Profile& profile, const EditorControl& control,
                               const Levels* levels = nullptr);

    [[nodiscard]] static std::optional<ProductFormat> formatOf(const QString& filter);
};

/// The name as it is when it ends with the extension, in the same case, and else with it appended.
[[nodiscard]] QString withExtension(const QString& fileName, const QString& extension);

} // namespace veyra
