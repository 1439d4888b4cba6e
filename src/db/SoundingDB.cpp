#include "db/SoundingDB.h"

#include "SoundingsSchema.h"
#include "core/levels/Level.h"
#include "core/model/SndMetaData.h"
#include "core/util/Missing.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace veyra {

namespace {

using enum SoundingDB::LEVEL_TYPE;
using Field = SoundingDB::SOUNDING_FIELD;

/// hPa, for the level types from `Mb1000` on.
constexpr double standardPressures[] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100,
                                        70,   50,  30,  20,  10,  7,   5,   3,   2,   1};
constexpr double standardTolerance = 0.1;

constexpr std::pair<LevelType, SoundingDB::LEVEL_TYPE> levelMap[] = {
    {LevelType::SurfaceThermo, Surface},
    {LevelType::MeanWind150m, Wind150m},
    {LevelType::DeepLayerMeanWind, DeepLayerWind},
    {LevelType::MeanBLWind, BoundaryLayerWind},
    {LevelType::MaximumWind, MaxWind},
    {LevelType::Tropopause, Tropopause},
};

/// What a mean wind decoded from a TEMP message has in place of a pressure.
constexpr double meanWindSortKey = 1200;

const std::string levelColumns = "pres_mb, tdry_degc, dp_degc, wspd_mps, wdir_degmet, alt_msl";
constexpr Field levelFields[] = {Field::Pres, Field::Tdry, Field::Dp, Field::Wspd, Field::Wdir, Field::Alt};

const std::string textColumns =
    "filename, launchtime, platform, project, sondeId, comments, BSN, callSign, soundingType";
/// What a processing of the file sets, all but the file's name.
const std::string rowColumns =
    "launchtime, platform, project, sondeId, comments, BSN, callSign, soundingType";
using Record = SoundingDB::Sounding;
constexpr std::string Record::*textFields[] = {
    &Record::filename, &Record::launchtime, &Record::platform, &Record::project,      &Record::sondeId,
    &Record::comments, &Record::BSN,        &Record::callSign, &Record::soundingType,
};

/// Runs `operation`; what it throws gives false. SQLite's reason stays in `lastFailure`, for the caller to
/// report once, in its own words.
bool attempt(const std::function<void()>& operation)
{
    try {
        operation();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

/// Runs `operation`; the reason of what it throws, its last line, is kept in `problem` unless a reason is
/// there already, and gives false.
bool attempt(const std::function<void()>& operation, std::string& problem)
{
    try {
        operation();
        return true;
    } catch (const std::runtime_error& error) {
        constexpr std::string_view layer = "SQLiteDB: ";
        std::string_view reason = trimmed(error.what(), " \n");
        reason.remove_prefix(reason.find_last_of('\n') + 1);
        if (reason.starts_with(layer))
            reason.remove_prefix(layer.size());
        if (problem.empty())
            problem = reason;
        return false;
    }
}

/// Six significant digits; NULL for what is no finite number.
SQLiteDB::Parameter stored(double value)
{
    if (const auto rounded = parseNumber(stringFormat("%g", value)))
        return *rounded;
    return nullptr;
}

struct LevelKey {
    SoundingDB::LEVEL_TYPE type;
    std::optional<double> pressure;
};

std::optional<LevelKey> levelKey(LevelType coreType, double pressure)
{
    for (const auto& [from, type] : levelMap) {
        if (from != coreType)
            continue;
        if (type >= Wind150m && type <= BoundaryLayerWind && pressure == meanWindSortKey)
            return LevelKey{type, std::nullopt};
        return LevelKey{type, pressure};
    }
    for (int i = 0; i < std::ssize(standardPressures); ++i)
        if (std::abs(pressure - standardPressures[i]) < standardTolerance)
            return LevelKey{SoundingDB::LEVEL_TYPE{static_cast<int>(Mb1000) + i}, standardPressures[i]};
    return std::nullopt;
}

} // namespace

double SoundingDB::Level::value(SOUNDING_FIELD field) const
{
    const auto found = values.find(field);
    return found == values.end() ? missingValue : found->second;
}

SoundingDB::SoundingDB(std::string path, int flags) : SQLiteDB(std::move(path), true, flags)
{
    attempt(
        [&] {
            init();
            // A disk that fills half way must not leave a database without its levels.
            if (flags & create) {
                Transaction transaction(*this);
                exec(SoundingsSchema);
                transaction.commit();
            }
        },
        _problem);
}

int SoundingDB::schemaVersion()
{
    static const int version = SoundingDB(":memory:", readWrite | create | inMemory).user_version();
    return version;
}

bool SoundingDB::validate()
{
    std::vector<std::string> tables;
    if (!attempt([&] { tables = table_names(); }, _problem))
        return false;
    if (std::ranges::find(tables, "soundings") != tables.end()) {
        // Damage where storing does not pass would go unnoticed. A file that another program holds
        // cannot be checked now, and is a sounding database all the same.
        attempt([&] { checkIntegrity(); });
        return true;
    }
    if (_problem.empty())
        _problem = "it has no table of soundings";
    return false;
}

int SoundingDB::lookUp(const std::string& path)
{
    int found = noId;
    query("select sounding_id from soundings where filename=?;", {path}, [&] { found = Integer(0); });
    return found;
}

int SoundingDB::id(const std::string& path)
{
    int found = noId;
    attempt([&] { found = lookUp(path); });
    return found;
}

std::vector<SoundingDB::Sounding> SoundingDB::getSoundings()
{
    std::vector<Sounding> soundings;
    attempt([&] {
        query("select sounding_id, " + textColumns + " from soundings;", {}, [&] {
            soundings.push_back({.id = Integer(0)});
            // A row that another program left incomplete must not hide the rows after it.
            attempt([&] {
                int column = 0;
                for (const auto field : textFields)
                    soundings.back().*field = Text(++column);
            });
        });
    });
    return soundings;
}

std::optional<SoundingDB::Location> SoundingDB::getLocation(int soundingId)
{
    std::optional<Location> location;
    attempt([&] {
        query("select lat_deg, lon_deg from soundings where sounding_id=?;", {soundingId}, [&] {
            if (colType(0) == DataType::Float && colType(1) == DataType::Float)
                location = {.latitude = Float(0), .longitude = Float(1)};
        });
    });
    return location;
}

SoundingDB::Levels SoundingDB::getLevels(int soundingId)
{
    Levels levels;
    attempt([&] {
        query("select type, " + levelColumns + " from levels where sounding_id=?;", {soundingId}, [&] {
            Level level{.type = LEVEL_TYPE{Integer(0)}, .soundingId = soundingId};
            int column = 0;
            for (const Field field : levelFields)
                if (colType(++column) == DataType::Float)
                    level.values[field] = Float(column);
            levels.push_back(std::move(level));
        });
    });
    return levels;
}

int SoundingDB::addSounding(const std::string& path, const SndMetaData& meta, const std::string& typeName)
{
    const std::string launch = timestamp(meta.year, meta.month, meta.day, meta.hour, meta.min, meta.sec);
    int soundingId = noId;
    const bool done = attempt([&] {
        Transaction transaction(*this);
        // The parameters borrow their texts.
        const std::string platform = meta.platformType + ',' + meta.platformId;
        const std::string project = meta.project + ',' + meta.flight;
        const Parameters values = {launch,   platform,      project,  meta.sondeId, meta.comments,
                                   meta.BSN, meta.callSign, typeName, path};
        soundingId = lookUp(path);
        if (soundingId == noId) {
            query("insert into soundings (" + rowColumns + ", filename) values (?, ?, ?, ?, ?, ?, ?, ?, ?);",
                  values);
            soundingId = lookUp(path);
        } else {
            // A file processed again may have been given another sonde, project or comment since.
            query("update soundings set (" + rowColumns + ") = (?, ?, ?, ?, ?, ?, ?, ?) where filename=?;",
                  values);
        }
        if (meta.launchLat.avail(false) && meta.launchLon.avail(false))
            query("update soundings set lat_deg=?, lon_deg=? where sounding_id=?;",
                  {stored(meta.launchLat.value()), stored(meta.launchLon.value()), soundingId});
        transaction.commit();
    });
    return done ? soundingId : noId;
}

void SoundingDB::addLevelData(SOUNDING_FIELD field, double value)
{
    if (field != Field::Pres)
        _queued[field] = value;
}

bool SoundingDB::addLevel(int soundingId, double pressure, LevelType type)
{
    auto values = std::exchange(_queued, {});
    const std::optional<LevelKey> key = levelKey(type, pressure);
    if (!key)
        return true;
    if (key->pressure)
        values[Field::Pres] = *key->pressure;

    const Parameters place = {soundingId, static_cast<int>(key->type)};
    Parameters row = place;
    for (const Field field : levelFields)
        row.push_back(values.contains(field) ? stored(values[field]) : nullptr);

    return attempt([&] {
        Transaction transaction(*this);
        query("delete from levels where sounding_id=? and type=?;", place);
        query("insert into levels (sounding_id, type, " + levelColumns + ") values (?, ?, ?, ?, ?, ?, ?, ?);",
              row);
        transaction.commit();
    });
}

int SoundingDB::deleteSounding(const std::string& path)
{
    const int soundingId = id(path);
    if (soundingId == noId)
        return noId;
    std::cout << "Delete sounding " << path << '\n';
    const bool done = attempt([&] { query("delete from soundings where sounding_id=?;", {soundingId}); });
    return done ? soundingId : noId;
}

int SoundingDB::deleteLevels(int soundingId)
{
    if (soundingId == noId)
        return noId;
    const bool done = attempt([&] { query("delete from levels where sounding_id=?;", {soundingId}); });
    return done ? soundingId : noId;
}

void SoundingDB::clear()
{
    attempt([&] {
        query("select count(*) from soundings;", {},
              [&] { std::cout << "Deleting all " << Integer(0) << " rows in soundings table.\n"; });
        exec("delete from soundings;");
    });
}

bool SoundingDB::atomically(const std::function<bool()>& changes)
{
    bool committed = false;
    attempt([&] {
        Transaction transaction(*this);
        if (changes()) {
            transaction.commit();
            committed = true;
        }
    });
    return committed;
}

std::string SoundingDB::timestamp(int year, int month, int day, int hour, int minute, int second)
{
    return stringFormat("%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
}

} // namespace veyra
