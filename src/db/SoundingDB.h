#pragma once

#include "db/SQLiteDB.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veyra {

struct SndMetaData;
enum class LevelType;

/// The record of processed soundings, one per input file, and of their levels for the synoptic map.
/// No operation of its own throws, nor writes of a failure: a failure to open or validate the file is kept
/// in `problem`, any other in `lastFailure`, and each shows in the result.
/// Numbers are stored to six significant digits. Several programs may share the file.
class SoundingDB : public SQLiteDB {
public:
    /// The numbers in the `type` column of the table `levels`.
    enum class LEVEL_TYPE {
        Surface = 0,
        Mb1000,
        Mb925,
        Mb850,
        Mb700,
        Mb500,
        Mb400,
        Mb300,
        Mb250,
        Mb200,
        Mb150,
        Mb100,
        Mb70,
        Mb50,
        Mb30,
        Mb20,
        Mb10,
        Mb7,
        Mb5,
        Mb3,
        Mb2,
        Mb1,
        Wind150m = 22,
        DeepLayerWind,
        BoundaryLayerWind,
        MaxWind,
        Tropopause,
    };

    enum class SOUNDING_FIELD {
        Pres = 1,  ///< hPa
        Tdry = 2,  ///< °C
        Dp = 4,    ///< °C
        Wspd = 8,  ///< m/s
        Wdir = 16, ///< degrees
        Alt = 32,  ///< m above mean sea level
    };

    struct Sounding {
        int id = noId;
        std::string filename;   ///< the full path of the input file
        std::string launchtime; ///< see `timestamp`
        std::string platform;
        std::string project;
        std::string sondeId;
        std::string comments;
        std::string BSN;
        std::string callSign;
        std::string soundingType;
    };

    struct Level {
        std::map<SOUNDING_FIELD, double> values; ///< without the columns that are NULL
        LEVEL_TYPE type = LEVEL_TYPE::Surface;
        int soundingId = noId;

        /// `missingValue` when the level does not have the field.
        [[nodiscard]] double value(SOUNDING_FIELD field) const;
    };
    using Levels = std::vector<Level>;

    /// Degrees north and east.
    struct Location {
        double latitude = 0;
        double longitude = 0;
    };

    static constexpr int noId = -1;

    /// `readWrite` opens an existing file; `readWrite | create` makes a new one with the schema.
    /// The object exists even when that failed, which `validate` tells.
    SoundingDB(std::string path, int flags);

    /// Makes an empty database at the path, in place of the sounding database there, if any. It is made
    /// beside it under another name and renamed over it while no other program can use the old one: the
    /// path holds the old database or the whole new one, never a part, and a program that holds the old
    /// one keeps it and its work. Refuses a file that is no sounding database and one in use.
    /// Empty when done, otherwise why not, with the path.
    [[nodiscard]] static std::string makeEmpty(const std::string& path);

    /// The `user_version` of a database made by this program.
    [[nodiscard]] static int schemaVersion();

    /// Whether the file is open and has a table "soundings". When not, `problem` says why. A sounding
    /// database is then checked whole: one that is `damaged` is only read, and each change fails as one
    /// that met the damage.
    [[nodiscard]] bool validate();
    /// Why the file could not be opened or validated, in words; empty while nothing failed.
    [[nodiscard]] const std::string& problem() const { return _problem; }

    /// The id of the sounding stored under this path, or `noId`.
    [[nodiscard]] int id(const std::string& path);
    [[nodiscard]] std::vector<Sounding> getSoundings();
    [[nodiscard]] std::optional<Location> getLocation(int soundingId);
    [[nodiscard]] Levels getLevels(int soundingId);

    /// Inserts the sounding, or gives the row of one already stored the new values. A position that is
    /// not known now leaves the one stored.
    /// Returns its id, or `noId` after a failure. See also `storeSounding` in LevelsDB.h.
    int addSounding(const std::string& path, const SndMetaData& meta, const std::string& typeName);

    /// Queues a value, other than the pressure, for the next `addLevel`.
    void addLevelData(SOUNDING_FIELD field, double value);
    /// Stores the queued values in place of any level of the same kind. A level that the map cannot show
    /// is dropped, which is no failure.
    bool addLevel(int soundingId, double pressure, LevelType type);

    /// These return the sounding's id, or `noId` when there is none or after a failure.
    int deleteSounding(const std::string& path);
    int deleteLevels(int soundingId);

    /// Deletes every sounding with its levels.
    void clear();

    /// Runs `changes` so that all of them are stored or, when it returns false, none.
    bool atomically(const std::function<bool()>& changes);

    /// As in "2015-08-03T04:05:06".
    [[nodiscard]] static std::string timestamp(int year, int month, int day, int hour, int minute,
                                               int second);

private:
    [[nodiscard]] int lookUp(const std::string& path);

    std::map<SOUNDING_FIELD, double> _queued;
    std::string _problem;
};

} // namespace veyra
