#pragma once

#include <string>

namespace veyra {

class Levels;
class SoundingDB;
struct SndMetaData;

/// Copies message levels into the sounding database.
class LevelsDB {
public:
    /// Replaces the levels of the sounding stored under `path` by those of `levels` that the synoptic
    /// map shows. After a failure the result is false and the earlier levels are still there.
    static bool addLevels(const Levels& levels, SoundingDB& db, const std::string& path);
};

/// Enters a processed sounding and its levels in one transaction; with null `levels` those already
/// stored stay. Returns the empty text, or after a failure the message for the user.
[[nodiscard]] std::string storeSounding(SoundingDB& db, const std::string& path, const SndMetaData& meta,
                                        const std::string& typeName, const Levels* levels);

/// Why the last write to the database failed, in lines for the user: SQLite's reason, or the advice for a
/// database of another schema version.
[[nodiscard]] std::string whyNotStored(SoundingDB& db);

/// The message for a sounding that could not be entered: its path, the database's, and `whyNotStored`.
[[nodiscard]] std::string unableToAdd(SoundingDB& db, const std::string& path);

} // namespace veyra
