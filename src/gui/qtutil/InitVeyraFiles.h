#pragma once

#include <QString>

namespace veyra {

/// The default configuration that the programs carry.
inline constexpr char defaultConfigResource[] = ":veyra.xml";

/// Constructing it gives the user current copies of veyra.xml, the manual, the change log and the BUFR
/// tables, and records in the program's `UserSettings` where they are. An older veyra.xml is backed up; one
/// that cannot be read as a configuration is left as it is.
/// Notices and failures are those of `FileManager`.
class InitVeyraFiles {
public:
    InitVeyraFiles(const QString& application, bool interactive);

    /// The number after "@version:" in the file: 0 when that is no number, -1 when there is no such line.
    [[nodiscard]] static double configVersion(const QString& path);
};

} // namespace veyra
