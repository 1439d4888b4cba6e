#include "db/LevelsDB.h"

#include "core/levels/Levels.h"
#include "core/met/Thermo.h"
#include "core/util/Missing.h"
#include "db/SoundingDB.h"

#include <optional>
#include <stdexcept>

namespace veyra {

namespace {

using Field = SoundingDB::SOUNDING_FIELD;

/// Nothing when it cannot be read.
std::optional<int> versionOf(SoundingDB& db)
{
    try {
        return db.user_version();
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

bool isUpperAirLevel(LevelType type)
{
    using enum LevelType;
    return type == Standard || type == Tropopause || type == MaximumWind || type == MeanWind150m ||
           type == DeepLayerMeanWind || type == MeanBLWind;
}

bool isStorable(const Level& level)
{
    return level.getFieldData(LevelFieldId::Pres) && level.getFieldData(LevelFieldId::Time);
}

std::optional<double> measured(const Level& level, LevelFieldId id)
{
    const std::optional<double> value = level.getFieldData(id);
    return value && !isMissing(*value) ? value : std::nullopt;
}

void queue(SoundingDB& db, Field field, std::optional<double> value)
{
    if (value)
        db.addLevelData(field, *value);
}

void queueThermo(SoundingDB& db, const Level& level)
{
    const std::optional<double> tdry = measured(level, LevelFieldId::Tdry);
    const std::optional<double> rh = measured(level, LevelFieldId::RH);
    queue(db, Field::Tdry, tdry);
    if (tdry && rh)
        queue(db, Field::Dp, dewPt(*tdry, *rh));
}

void queueWind(SoundingDB& db, const Level& level)
{
    queue(db, Field::Wspd, measured(level, LevelFieldId::Wspd));
    queue(db, Field::Wdir, measured(level, LevelFieldId::Wdir));
}

bool addRow(SoundingDB& db, int id, const Level& level)
{
    return db.addLevel(id, *level.getFieldData(LevelFieldId::Pres), level.levelType());
}

bool addRows(SoundingDB& db, int id, const Levels& levels)
{
    const Level* surface = nullptr;
    const Level* surfaceWinds = nullptr;
    for (const Level& level : levels.levels) {
        if (level.tag())
            continue;
        if (level.levelType() == LevelType::SurfaceThermo) {
            surface = &level;
        } else if (level.levelType() == LevelType::SurfaceWinds) {
            surfaceWinds = &level;
        } else if (isUpperAirLevel(level.levelType()) && isStorable(level)) {
            queueThermo(db, level);
            queueWind(db, level);
            queue(db, Field::Alt, measured(level, LevelFieldId::Alt));
            if (!addRow(db, id, level))
                return false;
        }
    }

    if (!surface || !isStorable(*surface))
        return true;
    queueThermo(db, *surface);
    if (surfaceWinds)
        queueWind(db, *surfaceWinds);
    return addRow(db, id, *surface);
}

} // namespace

bool LevelsDB::addLevels(const Levels& levels, SoundingDB& db, const std::string& path)
{
    return db.atomically([&] {
        const int id = db.id(path);
        // Without a sounding the database itself refuses the rows, and reports it.
        return db.deleteLevels(id) == id && addRows(db, id, levels);
    });
}

std::string storeSounding(SoundingDB& db, const std::string& path, const SndMetaData& meta,
                          const std::string& typeName, const Levels* levels)
{
    const bool stored = db.atomically([&] {
        return db.addSounding(path, meta, typeName) != SoundingDB::noId &&
               (!levels || LevelsDB::addLevels(*levels, db, path));
    });
    return stored ? std::string() : unableToAdd(db, path);
}

std::string whyNotStored(SoundingDB& db)
{
    const SQLiteDB::Failure failure = db.lastFailure();
    const std::string sqlite = " (SQLite: " + failure.reason + ").\n";
    if (failure.busy())
        return "Another program is using the database" + sqlite +
               "Veyra keeps the database: process this file again once the other program has let go of it.\n";
    if (failure.moved())
        return "The database file has been moved or deleted since Veyra opened it" + sqlite;
    if (failure.readOnly())
        return "The database cannot be written" + sqlite;
    if (failure.damaged())
        return "The database file is damaged" + sqlite;
    if (const std::optional<int> version = versionOf(db); version && *version != SoundingDB::schemaVersion())
        return "This can happen if the synoptic map database version has been upgraded\n"
               "in a newer version of Veyra. You will need to delete your old database,\n"
               "or change to a new database file name, in order start saving results in the\n"
               "new database format.\n";
    return "SQLite: " + failure.reason + ".\n";
}

std::string unableToAdd(SoundingDB& db, const std::string& path)
{
    return "Unable to add sounding \"" + path + "\" to the database \"" + db.dbPath() + "\".\n" +
           whyNotStored(db);
}

} // namespace veyra
