#pragma once

#include "db/SoundingDB.h"
#include "db/SpatiaLiteDB.h"

#include <memory>
#include <string>

class QWidget;

namespace veyra {

class ConfigSet;

/// Finds, creates and upgrades the sounding database named by the option "SoundingDBPath".
class SoundingDBHelper {
public:
    /// An open database of the current schema; its path is saved in the option. A database that another
    /// program holds is kept unchecked, after telling the user: its writes fail until it is free.
    /// With a `current` database, that is closed and the user is always asked for another. Dialogs run
    /// events, so whoever points to `current` must have let go of it before the call.
    /// Null only while message boxes are off, when no usable database is there without asking; the
    /// file is then left as it is.
    /// Throws `std::runtime_error` when the schema version cannot be read or the upgrade fails.
    [[nodiscard]] static std::unique_ptr<SoundingDB> getDB(QWidget* parent, ConfigSet& config,
                                                           std::unique_ptr<SoundingDB> current = nullptr);

    /// Replaces the configured database by an empty one, without asking. Null when the option is empty.
    /// Throws `std::runtime_error` when it cannot, and for a file that is no sounding database.
    static std::unique_ptr<SoundingDB> createDB(const ConfigSet& config);
};

/// Opens the geographic database named by the option "GeoDBPath".
class GeoDBHelper {
public:
    /// When the option names no file, `fallback` is used, and without that the user is asked once.
    /// Null, after telling the user, when there is no file, it cannot be opened or it holds no geometry.
    [[nodiscard]] static std::unique_ptr<SpatiaLiteDB>
    getDB(QWidget* parent, ConfigSet& config, const std::string& fallback = SpatiaLiteDB::shippedPath());

    [[nodiscard]] static bool validDB(SpatiaLiteDB* db);
};

/// The two `getDB` for a main window: what they throw is shown in a critical box, and the result is null.
[[nodiscard]] std::unique_ptr<SoundingDB>
openSoundingDBOrReport(QWidget* parent, ConfigSet& config, std::unique_ptr<SoundingDB> current = nullptr);
[[nodiscard]] std::unique_ptr<SpatiaLiteDB> openGeoDBOrReport(QWidget* parent, ConfigSet& config);

} // namespace veyra
