#include "db/SQLiteDB.h"

#include "db/SpatiaLiteDB.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <sstream>

namespace veyra::test {
namespace {

using namespace testing;

constexpr int newFile = SQLiteDB::readWrite | SQLiteDB::create;

std::string failureOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no failure";
}

TEST(SQLiteDB, ReadsBackWhatWasBoundAndStaysAtTheEnd)
{
    SQLiteDB db(":memory:", false, newFile);
    db.prepare("select ?, ?, ?, ?, ?, x'00ff';", {7, 2.5, "a'b\"c", std::string_view(), nullptr});
    ASSERT_TRUE(db.step());
    EXPECT_EQ(db.Integer(0), 7);
    EXPECT_EQ(db.Float(1), 2.5);
    EXPECT_EQ(db.Text(2), "a'b\"c");
    EXPECT_EQ(db.Text(3), "");
    EXPECT_EQ(db.colType(4), SQLiteDB::DataType::Null);
    EXPECT_THAT(std::vector(db.Blob(5).begin(), db.Blob(5).end()), ElementsAre(0, 255));
    EXPECT_FALSE(db.step());
    EXPECT_FALSE(db.step());
    EXPECT_EQ(db.user_version(), 0);
}

TEST(SQLiteDB, FailuresSayWhatAndWhere)
{
    SQLiteDB db(":memory:", false, newFile);
    const auto onRow = [&](const std::function<void()>& read) { db.query("select 1, null, 3", {}, read); };
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { db.exec("create table t(a); create table t(a);"); },
         "exec failed for sql statement \"create table t(a); create table t(a);\", table t already exists"},
        {[&] { db.prepare("select b from t"); },
         "prepare failed for sql statement:\nselect b from t\nno such column: b"},
        {[&] { db.query("select abs(-9223372036854775808)"); },
         "step failed for sql statement:\nselect abs(-9223372036854775808)\ninteger overflow"},
        {[&] { onRow([&] { (void)db.Integer(3); }); },
         "requested column 3 is larger than the 3 available columns"},
        {[&] { onRow([&] { (void)db.colType(-1); }); },
         "requested column -1 is larger than the 3 available columns"},
        {[&] { onRow([&] { (void)db.Text(1); }); },
         "Requested data type (SQLITE_TEXT) does not match actual column data type (SQLITE_NULL) "
         "for column 1 in query: \nselect 1, null, 3"},
    };
    for (const auto& [operation, reason] : cases)
        EXPECT_EQ(failureOf(operation), "SQLiteDB: database error for :memory:\nSQLiteDB: " + reason);

    EXPECT_THAT(db.table_names(), ElementsAre("t"));
    EXPECT_EQ(failureOf([] { SQLiteDB("/no/such/file", false, SQLiteDB::readOnly); }),
              "SQLiteDB: cannot open /no/such/file, unable to open database file");
}

TEST(SQLiteDB, VersionOfAnUnreadableFileIsAFailureNotANumber)
{
    const TempDir dir;
    SQLiteDB db(dir.write("text", std::string(200, 'x')), false, SQLiteDB::readWrite);
    EXPECT_THAT(failureOf([&] { (void)db.user_version(); }), HasSubstr("file is not a database"));
}

TEST(SQLiteDB, OnlyCommittedTransactionsLast)
{
    SQLiteDB db(":memory:", false, newFile);
    {
        SQLiteDB::Transaction outer(db);
        db.exec("create table kept(a);");
        {
            const SQLiteDB::Transaction inner(db);
            db.exec("create table undone(a);");
        }
        outer.commit();
    }
    {
        const SQLiteDB::Transaction outer(db);
        SQLiteDB::Transaction inner(db);
        db.exec("create table undoneToo(a);");
        inner.commit();
    }
    EXPECT_THAT(db.table_names(), ElementsAre("kept"));
}

class GeoDB : public Test {
protected:
    GeoDB()
    {
        _writer.exec("create table `a b`(GEOMETRY, Name); create table other(shape);"
                     "create table `x``y`(id, Geometry);");
    }

    /// `geometry` is an SQL expression, which may use SpatiaLite's functions.
    void add(const std::string& geometry, SQLiteDB::Parameter label = nullptr)
    {
        std::string hex;
        geo.query("select hex(" + geometry + ")", {}, [&] { hex = geo.Text(0); });
        _writer.query("insert into `a b` values (nullif(x'" + hex + "', x''), ?)", {label});
    }

    template <typename Records>
    static std::vector<std::string> shown(const Records& records)
    {
        std::vector<std::string> texts;
        for (const auto& record : records)
            texts.push_back((std::ostringstream() << record.label << record).str());
        return texts;
    }

private:
    TempDir _dir;
    SQLiteDB _writer{_dir.file("geo.sqlite"), false, newFile};

protected:
    SpatiaLiteDB geo{_dir.file("geo.sqlite")};
};

TEST_F(GeoDB, ListsTablesWithAGeometryColumnWhateverTheirNames)
{
    EXPECT_THAT(geo.geometryTables(), ElementsAre("a b", "x`y"));
}

TEST_F(GeoDB, DecodesEveryPartAndDimensionAndSkipsBadRows)
{
    add("null", "none");
    add("x'0102'", "junk");
    add("substr(GeomFromText('LINESTRING(1 2,3 4)'), 1, 39) || x'63000000fe'", "unknown kind");
    add("GeomFromText('MULTIPOINT(1 2,3 4)')", "twins");
    add("GeomFromText('POINT(5 6)')");
    add("GeomFromText('POINT(50 6)')", "outside");
    add("GeomFromText('LINESTRINGZ(1 2 9,3 4 9)')", "z");
    add("GeomFromText('LINESTRINGM(1 2 9,3 4 9)')", "m");
    add("GeomFromText('LINESTRINGZM(1 2 9 9,30 4 9 9)')", "zm");
    add("GeomFromText('POLYGON((0 0,9 0,0 9,0 0),(1 1,2 1,1 2,1 1),(3 3,4 3,3 4,3 3))')", "holes");

    geo.queryGeometry("a b", "Geometry", 0, 0, 10, 10, "Name");
    EXPECT_THAT(shown(geo.points()), ElementsAre("twins(1,2)", "twins(3,4)", "(5,6)"));
    EXPECT_THAT(shown(geo.linestrings()), ElementsAre("z(1,2)(3,4)", "m(1,2)(3,4)", "zm(1,2)(30,4)"));
    EXPECT_THAT(shown(geo.polygons()),
                ElementsAre("holes(0,0)(9,0)(0,9)(0,0)(1,1)(2,1)(1,2)(1,1)(3,3)(4,3)(3,4)(3,3)"));

    geo.queryGeometry("a b", "Geometry", 40, 0, 60, 10);
    EXPECT_THAT(shown(geo.points()), ElementsAre("(50,6)"));
    EXPECT_THAT(geo.linestrings(), IsEmpty());
    EXPECT_THAT(geo.polygons(), IsEmpty());
}

TEST_F(GeoDB, AMissingFileOrColumnIsAFailure)
{
    EXPECT_THAT(failureOf([&] { geo.queryGeometry("x`y", "Geometry", 0, 0, 1, 1, "Name"); }),
                HasSubstr("no such column: Name"));
    EXPECT_THAT(failureOf([] { SpatiaLiteDB("/no/such/file"); }), StartsWith("SQLiteDB: cannot open"));
}

TEST(ShippedGeoDB, KnowsWhereMiamiIs)
{
    SpatiaLiteDB geo(SpatiaLiteDB::shippedPath());
    geo.queryGeometry("populated_places", "Geometry", -81, 25, -80, 26, "Name");
    EXPECT_THAT(geo.points(), ElementsAre(Field(&SpatiaLiteDB::Point::label, "Miami")));
    EXPECT_THAT(SpatiaLiteDB::version(),
                MatchesRegex("SQLite version: 3[0-9.]+, SpatiaLite version: [0-9].*"));
}

} // namespace
} // namespace veyra::test
