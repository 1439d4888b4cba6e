#include "db/SoundingDB.h"

#include "core/levels/Levels.h"
#include "core/model/SndMetaData.h"
#include "db/LevelsDB.h"
#include "support/DamagedDatabase.h"
#include "support/Environment.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

namespace veyra::test {
namespace {

using namespace testing;
using enum LevelFieldId;
using enum LevelType;
using Rows = std::vector<std::string>;

SndMetaData drop(std::optional<SoundingDB::Location> place = std::nullopt)
{
    SndMetaData meta{.callSign = "CS", .sec = 6, .min = 5, .hour = 4, .day = 3, .month = 8, .year = 2015};
    meta.platformType = "P-3";
    meta.platformId = "N42";
    meta.sondeId = "0042";
    meta.project = "Storms";
    meta.flight = "RF1";
    if (place) {
        meta.launchLat.set(place->latitude);
        meta.launchLon.set(place->longitude);
    }
    return meta;
}

Level excluded(Level level, std::optional<LevelFieldId> field = std::nullopt)
{
    if (field)
        level.getField(*field)->setTag(true);
    else
        level.tag(true);
    return level;
}

class Soundings : public Test {
protected:
    /// What another program finds in the file: the columns joined by '|', NULL as nothing.
    Rows stored(std::initializer_list<std::string> columns, const std::string& table)
    {
        std::string list;
        for (const std::string& column : columns)
            list += (list.empty() ? "" : "||'|'||") + ("ifnull(" + column + ",'')");
        Rows rows;
        other.query("select ''||" + list + " from " + table + " order by 1", {},
                    [&] { rows.push_back(other.Text(0)); });
        return rows;
    }

    Rows levelRows()
    {
        return stored(
            {"type", "pres_mb", "tdry_degc", "round(dp_degc)", "wspd_mps", "wdir_degmet", "alt_msl"},
            "levels");
    }

    std::string store(const std::string& path, std::vector<Level> given)
    {
        Levels levels;
        levels.levels = std::move(given);
        return storeSounding(db, path, drop(), "Drop", &levels);
    }

    TempDir dir;
    SoundingDB db{dir.file("s.sqlite"), SQLiteDB::readWrite | SQLiteDB::create};
    SoundingDB other{dir.file("s.sqlite"), SQLiteDB::readWrite};
    const Level at850{Standard, {{Time, 1}, {Pres, 850}, {Tdry, 10}}};
    const Level at700{Standard, {{Time, 1}, {Pres, 700}, {Tdry, 2}}};
};

TEST_F(Soundings, AKnownFileKeepsItsRowAndTakesTheNewValuesButNoUnknownPlace)
{
    const GermanLocale comma;
    const int id = db.addSounding("/d/a", drop(), "Drop");
    EXPECT_FALSE(db.getLocation(id));

    SndMetaData later = drop({{39.987654, -150.12345}});
    later.year = 987;
    later.project = "Other";
    later.sondeId = "0043";
    later.comments = "relaunched";
    EXPECT_EQ(db.addSounding("/d/a", later, "Ascent"), id);
    later.launchLat.set(1);
    later.launchLon.adjust(missingValue, true);
    EXPECT_EQ(db.addSounding("/d/a", later, "Ascent"), id);

    EXPECT_THAT(
        stored({"filename", "launchtime", "platform", "project", "sondeId", "comments", "BSN", "callSign",
                "soundingType", "lat_deg", "lon_deg"},
               "soundings"),
        ElementsAre(
            "/d/a|0987-08-03T04:05:06|P-3,N42|Other,RF1|0043|relaunched|99999|CS|Ascent|39.9877|-150.123"));
    EXPECT_THAT(db.getLocation(id), Optional(FieldsAre(39.9877, -150.123)));
    EXPECT_EQ(other.user_version(), 2);
}

TEST_F(Soundings, HostileTextsComeBackUnchanged)
{
    SndMetaData meta = drop();
    meta.comments = "x\"); drop table levels;--";
    for (const std::string path : {"/d/it's \"a\" file", "filename"}) {
        const int id = db.addSounding(path, meta, "Drop");
        EXPECT_THAT(db.getSoundings().back(),
                    FieldsAre(id, path, "2015-08-03T04:05:06", "P-3,N42", "Storms,RF1", "0042", meta.comments,
                              "99999", "CS", "Drop"));
        EXPECT_EQ(db.id(path), id);
    }
    EXPECT_THAT(db.table_names(), Contains("levels"));
}

TEST_F(Soundings, LevelsAreChosenAndMappedForTheMap)
{
    const Level full(
        Standard,
        {{Time, 1}, {Pres, 850.05}, {Tdry, 20}, {RH, 50}, {Wspd, 1.23456789}, {Wdir, 90}, {Alt, 1500}});
    const Level thermo(SurfaceThermo,
                       {{Time, 9}, {Pres, 1008.2}, {Tdry, 30}, {RH, 100}, {Wspd, 3}, {Alt, 5}});
    const Level winds(SurfaceWinds, {{Wspd, 12}, {Wdir, 70}});
    const auto wind = [](LevelType type, double pressure) {
        return Level(type, {{Time, 1}, {Pres, pressure}, {Wspd, 40}});
    };

    const std::tuple<const char*, std::vector<Level>, Rows> cases[] = {
        {"standard", {full}, {"3|850.0|20.0|9.0|1.23457|90.0|1500.0"}},
        {"ends of the table",
         {wind(Standard, 1000), wind(Standard, 1)},
         {"1|1000.0|||40.0||", "21|1.0|||40.0||"}},
        {"off a standard pressure", {wind(Standard, 850.1), at700}, {"4|700.0|2.0||||"}},
        {"other types", {wind(GDLWindSpeed, 850), wind(InversionTop, 700)}, {}},
        {"no time", {excluded(full, Time)}, {}},
        {"no temperature", {excluded(full, Tdry)}, {"3|850.0|||1.23457|90.0|1500.0"}},
        {"excluded", {excluded(full)}, {}},
        {"not numbers",
         {Level(Standard,
                {{Time, 1}, {Pres, 500}, {Tdry, missingValue}, {RH, 5}, {Wspd, NAN}, {Alt, INFINITY}})},
         {"5|500.0|||||"}},
        {"surface", {winds, thermo}, {"0|1008.2|30.0|30.0|12.0|70.0|"}},
        {"surface winds alone", {winds, excluded(thermo)}, {}},
        {"surface without time", {winds, excluded(thermo, Time)}, {}},
        {"surface winds excluded", {excluded(winds), thermo}, {"0|1008.2|30.0|30.0|||"}},
        {"mean winds",
         {wind(MeanWind150m, 1200), wind(DeepLayerMeanWind, 600), wind(MeanBLWind, 1200),
          wind(MaximumWind, 243.7)},
         {"22||||40.0||", "23|600.0|||40.0||", "24||||40.0||", "25|243.7|||40.0||"}},
        {"second of a kind",
         {wind(Tropopause, 100), Level(Tropopause, {{Time, 2}, {Pres, 200}, {Tdry, -55}})},
         {"26|200.0|-55.0||||"}},
    };
    // Each case also replaces the one before it.
    for (const auto& [name, levels, expected] : cases) {
        EXPECT_EQ(store("/d/a", levels), "") << name;
        EXPECT_THAT(levelRows(), UnorderedElementsAreArray(expected)) << name;
    }
}

TEST_F(Soundings, LevelsAreReadBackWithoutTheirEmptyColumns)
{
    using enum SoundingDB::SOUNDING_FIELD;
    store("/d/b", {at700});
    store("/d/a", {at850});
    EXPECT_EQ(storeSounding(db, "/d/a", drop(), "Drop", nullptr), "");
    const int id = db.id("/d/a");
    EXPECT_THAT(db.getLevels(id), ElementsAre(FieldsAre(ElementsAre(Pair(Pres, 850), Pair(Tdry, 10)),
                                                        SoundingDB::LEVEL_TYPE::Mb850, id)));
}

TEST_F(Soundings, DeletingTakesTheLevelsAlong)
{
    store("/d/a", {at850});
    store("/d/b", {at700});
    internal::CaptureStdout();
    EXPECT_EQ(db.deleteSounding("/d/none"), SoundingDB::noId);
    EXPECT_EQ(db.deleteSounding("/d/a"), 1);
    EXPECT_THAT(levelRows(), ElementsAre("4|700.0|2.0||||"));
    db.clear();
    EXPECT_EQ(internal::GetCapturedStdout(),
              "Delete sounding /d/a\nDeleting all 1 rows in soundings table.\n");
    EXPECT_THAT(levelRows(), IsEmpty());
    EXPECT_THAT(db.getSoundings(), IsEmpty());
}

TEST_F(Soundings, AFailureHalfWayIsReportedAndChangesNothing)
{
    store("/d/a", {Level(Standard, {{Time, 1}, {Pres, 500}})});
    other.exec("create trigger refuse before insert on levels when new.type=4 "
               "begin select raise(abort, 'refused'); end;");
    Levels orphans;
    orphans.levels = {at850};

    internal::CaptureStderr();
    EXPECT_THAT(store("/d/a", {at850, at700}), "Unable to add sounding \"/d/a\" to the database \"" +
                                                   db.dbPath() + "\".\nSQLite: refused.\n");
    EXPECT_NE(store("/d/b", {at700}), "");
    EXPECT_FALSE(LevelsDB::addLevels(orphans, db, "/d/unknown"));
    EXPECT_THAT(db.lastFailure().reason, HasSubstr("FOREIGN KEY"));
    EXPECT_EQ(internal::GetCapturedStderr(), "");

    EXPECT_THAT(levelRows(), ElementsAre("5|500.0|||||"));
    EXPECT_THAT(stored({"filename"}, "soundings"), ElementsAre("/d/a"));
}

TEST_F(Soundings, AFailedLookUpInsertsNothing)
{
    store("/d/a", {});
    other.exec(
        "alter table soundings rename to kept;"
        "create view soundings as select abs(-9223372036854775807 - sounding_id) as sounding_id, filename, "
        "launchtime, platform, project, sondeId, comments, BSN, callSign, soundingType from kept;"
        "create trigger pass instead of insert on soundings "
        "begin insert into kept (filename, launchtime) values (new.filename, ''); end;");
    internal::CaptureStderr();
    EXPECT_EQ(db.addSounding("/d/a", drop(), "Drop"), SoundingDB::noId);
    EXPECT_THAT(db.lastFailure().reason, HasSubstr("integer overflow"));
    EXPECT_EQ(internal::GetCapturedStderr(), "");
    EXPECT_THAT(stored({"filename"}, "kept"), ElementsAre("/d/a"));
}

TEST_F(Soundings, AnIncompleteRowDoesNotHideTheOthers)
{
    other.exec("insert into soundings (filename, launchtime) values ('/d/foreign', 'then');");
    store("/d/a", {});
    internal::CaptureStderr();
    const auto soundings = db.getSoundings();
    EXPECT_EQ(internal::GetCapturedStderr(), "");
    ASSERT_EQ(soundings.size(), 2u);
    EXPECT_EQ(soundings[0].launchtime, "then");
    EXPECT_EQ(soundings[1].soundingType, "Drop");
}

TEST_F(Soundings, AReaderLeavesNoLockBehind)
{
    const int id = db.addSounding("/d/a", drop({{1, 2}}), "Drop");
    store("/d/a", {at850});
    const std::function<bool()> reads[] = {
        [&] { return other.validate(); },
        [&] { return other.user_version() == 2; },
        [&] { return other.id("/d/a") == id; },
        [&] { return other.getLocation(id).has_value(); },
        [&] { return !other.getLevels(id).empty(); },
        [&] { return !other.getSoundings().empty(); },
    };
    for (const auto& read : reads) {
        EXPECT_TRUE(read());
        EXPECT_EQ(store("/d/b", {at700}), "");
    }
}

TEST_F(Soundings, AWriterWaitsForAnother)
{
    SQLiteDB::Transaction lock(other);
    const std::jthread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        lock.commit();
    });
    EXPECT_EQ(store("/d/a", {at850}), "");
}

TEST_F(Soundings, UnusableFilesFailWithoutThrowing)
{
    SQLiteDB(dir.file("foreign"), false, SQLiteDB::readWrite | SQLiteDB::create).exec("create table t(a);");
    internal::CaptureStderr();
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing"), "cannot open " + dir.file("missing")},
        {dir.path(), "cannot open " + dir.path()},
        {dir.file("foreign"), "it has no table of soundings"},
        {dir.write("text", std::string(200, 'x')), "file is not a database"},
    };
    for (const auto& [path, problem] : cases) {
        SCOPED_TRACE(path);
        SoundingDB broken(path, SQLiteDB::readWrite);
        EXPECT_FALSE(broken.validate());
        EXPECT_THAT(broken.problem(), HasSubstr(problem));
        EXPECT_NE(storeSounding(broken, "/d/a", drop(), "Drop", nullptr), "");
        EXPECT_THAT(broken.getSoundings(), IsEmpty());
        EXPECT_NE(broken.lastFailure().code, 0);
        EXPECT_THAT(broken.getLevels(1), IsEmpty());
        EXPECT_FALSE(broken.getLocation(1));
        EXPECT_EQ(broken.deleteLevels(1), SoundingDB::noId);
        broken.clear();
    }
    // Each is told by its result and the failure kept, for the caller's one report.
    EXPECT_EQ(internal::GetCapturedStderr(), "");
}

TEST_F(Soundings, DamageWhereStoringDoesNotPassIsFoundOnOpeningAndNothingMoreIsWritten)
{
    std::vector<Level> levels;
    for (const double pressure : {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100})
        levels.emplace_back(Standard, std::initializer_list<std::pair<LevelFieldId, std::optional<double>>>{
                                          {Time, 1}, {Pres, pressure}, {Tdry, 0}});
    for (const char* path : {"/d/a", "/d/b", "/d/c", "/d/d"})
        ASSERT_EQ(store(path, levels), "");
    const auto reopened = [&] {
        auto opened = std::make_unique<SoundingDB>(db.dbPath(), SQLiteDB::readWrite);
        EXPECT_TRUE(opened->validate());
        return opened;
    };
    EXPECT_FALSE(reopened()->damaged());

    // 3,000 bytes of the fourth page, which holds the index of the levels, made zeros.
    constexpr std::streamoff page = 4096;
    {
        std::fstream file(db.dbPath(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(3 * page + 1000);
        file << std::string(3000, '\0');
    }
    SQLiteDB checker(db.dbPath(), false, SQLiteDB::readOnly);
    std::string verdict;
    checker.query("pragma integrity_check(1);", {}, [&] { verdict = checker.Text(0); });
    ASSERT_NE(verdict, "ok") << "SQLite itself finds the damage";
    const std::string damaged = dir.read("s.sqlite");

    const std::unique_ptr<SoundingDB> opened = reopened();
    EXPECT_TRUE(opened->damaged());
    const std::string reason = "The database file is damaged (SQLite: database disk image is malformed).\n";
    EXPECT_THAT(storeSounding(*opened, "/d/e", drop(), "Drop", nullptr), EndsWith(reason));
    Levels more;
    more.levels = levels;
    EXPECT_THAT(storeSounding(*opened, "/d/a", drop(), "Drop", &more), EndsWith(reason));
    EXPECT_EQ(opened->deleteSounding("/d/a"), SoundingDB::noId);
    EXPECT_EQ(whyNotStored(*opened), reason);
    EXPECT_TRUE(dir.read("s.sqlite") == damaged) << "nothing is written into the file";
    EXPECT_EQ(opened->getSoundings().size(), 4U) << "what can be read still is";
}

TEST_F(Soundings, AFailedWriteGivesSQLitesReasonAndTheUpgradeAdviceOnlyForAnotherVersion)
{
    SQLiteDB(dir.file("v1"), false, SQLiteDB::readWrite | SQLiteDB::create)
        .exec("create table soundings (filename text); pragma user_version=1;");
    SQLiteDB(dir.file("none"), false, SQLiteDB::readWrite | SQLiteDB::create)
        .exec("create table t(a); pragma user_version=2;");
    {
        SoundingDB full(dir.file("full"), SQLiteDB::readWrite | SQLiteDB::create);
        for (int i = 0; i < 100; ++i)
            full.addSounding("/d/" + std::to_string(i), drop(), std::string(500, 'x'));
    }
    damagePages(dir.file("full"));

    const struct {
        const char* name;
        std::function<std::unique_ptr<SoundingDB>()> open;
        const char* reason;
    } cases[] = {
        {"held by another connection",
         [&] {
             other.exec("begin exclusive;");
             return std::make_unique<SoundingDB>(db.dbPath(), SQLiteDB::readWrite);
         },
         "Another program is using the database (SQLite: database is locked).\n"},
        {"opened to be read only",
         [&] { return std::make_unique<SoundingDB>(db.dbPath(), SQLiteDB::readOnly); },
         "The database cannot be written (SQLite: attempt to write a readonly database).\n"},
        {"deleted while open",
         [&] {
             auto opened =
                 std::make_unique<SoundingDB>(dir.file("gone"), SQLiteDB::readWrite | SQLiteDB::create);
             std::filesystem::remove(opened->dbPath());
             return opened;
         },
         "moved or deleted since Veyra opened it (SQLite: attempt to write a readonly database).\n"},
        {"with damaged pages",
         [&] { return std::make_unique<SoundingDB>(dir.file("full"), SQLiteDB::readWrite); },
         "The database file is damaged (SQLite: database disk image is malformed).\n"},
        {"of the current version without the table",
         [&] { return std::make_unique<SoundingDB>(dir.file("none"), SQLiteDB::readWrite); },
         "SQLite: no such table: soundings.\n"},
        {"of another version",
         [&] { return std::make_unique<SoundingDB>(dir.file("v1"), SQLiteDB::readWrite); },
         "This can happen if the synoptic map database version has been upgraded\n"},
    };
    internal::CaptureStderr();
    for (const auto& [name, open, reason] : cases) {
        SCOPED_TRACE(name);
        const std::unique_ptr<SoundingDB> target = open();
        const std::string message = storeSounding(*target, "/d/new", drop(), "Drop", nullptr);
        EXPECT_THAT(message, StartsWith("Unable to add sounding \"/d/new\" to the database \"" +
                                        target->dbPath() + "\".\n"));
        EXPECT_THAT(message, HasSubstr(reason));
        EXPECT_EQ(message.find("upgraded") != std::string::npos,
                  std::string_view(name) == "of another version");
        if (std::string_view(name) == "held by another connection")
            other.exec("commit;");
    }
    // The message is the one report: the database layer writes nothing of its own.
    EXPECT_EQ(internal::GetCapturedStderr(), "");
    EXPECT_THAT(stored({"filename"}, "soundings"), IsEmpty());
}

} // namespace
} // namespace veyra::test
