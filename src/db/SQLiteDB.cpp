#include "db/SQLiteDB.h"

#include "core/util/Strings.h"

#include <sqlite3.h>

#include <iostream>
#include <stdexcept>
#include <utility>

namespace veyra {

static_assert(SQLiteDB::readOnly == SQLITE_OPEN_READONLY && SQLiteDB::readWrite == SQLITE_OPEN_READWRITE &&
              SQLiteDB::create == SQLITE_OPEN_CREATE && SQLiteDB::inMemory == SQLITE_OPEN_MEMORY);

namespace {

constexpr int busyTimeoutMs = 3000;

std::string nameOfType(SQLiteDB::DataType type)
{
    constexpr const char* names[] = {"SQLITE_INTEGER", "SQLITE_FLOAT", "SQLITE_TEXT", "SQLITE_BLOB",
                                     "SQLITE_NULL"};
    return names[static_cast<int>(type) - SQLITE_INTEGER];
}

} // namespace

bool SQLiteDB::Failure::busy() const
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SQLiteDB::Failure::readOnly() const
{
    return (code & 0xff) == SQLITE_READONLY;
}

bool SQLiteDB::Failure::moved() const
{
    return code == SQLITE_READONLY_DBMOVED;
}

bool SQLiteDB::Failure::damaged() const
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SQLiteDB::Transaction::Transaction(SQLiteDB& db)
    : _db(db), _nested(db._connection && !sqlite3_get_autocommit(db._connection))
{
    // SQLite does not wait when a reader turns into a writer, so the write lock is taken at once.
    _db.exec(_nested ? "savepoint nested;" : "begin immediate;");
}

SQLiteDB::Transaction::~Transaction()
{
    // This fails only when SQLite has already rolled back by itself.
    if (!_committed)
        sqlite3_exec(_db._connection, _nested ? "rollback to nested; release nested;" : "rollback;", nullptr,
                     nullptr, nullptr);
}

void SQLiteDB::Transaction::commit()
{
    _db.exec(_nested ? "release nested;" : "commit;");
    _committed = true;
}

SQLiteDB::SQLiteDB(std::string path, bool deferInit, int flags) : _path(std::move(path)), _flags(flags)
{
    if (deferInit)
        return;
    try {
        init();
    } catch (...) {
        close();
        throw;
    }
}

SQLiteDB::~SQLiteDB()
{
    close();
}

void SQLiteDB::init()
{
    close();
    if (sqlite3_open_v2(_path.c_str(), &_connection, _flags, nullptr) != SQLITE_OK) {
        noteFailure();
        throw std::runtime_error("SQLiteDB: cannot open " + _path + ", " + sqlite3_errmsg(_connection));
    }
    sqlite3_busy_timeout(_connection, busyTimeoutMs);
    exec("pragma foreign_keys=on;");
}

void SQLiteDB::close()
{
    finalize();
    sqlite3_close(std::exchange(_connection, nullptr));
}

void SQLiteDB::exec(const std::string& sql)
{
    if (_trace)
        std::cout << "exec: " << sql << '\n';
    if (sqlite3_exec(_connection, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        noteFailure();
        fail("exec failed for sql statement \"" + sql + "\", " + sqlite3_errmsg(_connection));
    }
}

void SQLiteDB::query(const std::string& sql, const Parameters& parameters, const std::function<void()>& onRow)
{
    prepare(sql, parameters);
    try {
        while (step())
            if (onRow)
                onRow();
    } catch (...) {
        finalize();
        throw;
    }
    finalize();
}

void SQLiteDB::prepare(const std::string& sql, const Parameters& parameters)
{
    if (_trace)
        std::cout << "prepare: " << sql << '\n';
    finalize();
    if (sqlite3_prepare_v2(_connection, sql.c_str(), static_cast<int>(sql.size()), &_statement, nullptr) !=
        SQLITE_OK)
        failStatement("prepare", sql);
    _columnTypes.assign(sqlite3_column_count(_statement), DataType::Null);

    int index = 0;
    for (const Parameter& parameter : parameters)
        if (bind(++index, parameter) != SQLITE_OK)
            failStatement("bind", sql);
}

int SQLiteDB::bind(int index, const Parameter& parameter)
{
    if (const auto* integer = std::get_if<int>(&parameter))
        return sqlite3_bind_int(_statement, index, *integer);
    if (const auto* number = std::get_if<double>(&parameter))
        return sqlite3_bind_double(_statement, index, *number);
    if (const auto* text = std::get_if<std::string_view>(&parameter))
        return sqlite3_bind_text64(_statement, index, text->empty() ? "" : text->data(), text->size(),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    return sqlite3_bind_null(_statement, index);
}

bool SQLiteDB::step()
{
    // SQLite would run an exhausted statement again.
    if (!_statement || _exhausted)
        return false;

    const int result = sqlite3_step(_statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        failStatement("step", sqlite3_sql(_statement));
    _exhausted = result == SQLITE_DONE;
    if (_exhausted)
        return false;

    _columnTypes.clear();
    for (int column = 0; column < sqlite3_column_count(_statement); ++column)
        _columnTypes.push_back(static_cast<DataType>(sqlite3_column_type(_statement, column)));
    return true;
}

void SQLiteDB::finalize()
{
    sqlite3_finalize(std::exchange(_statement, nullptr));
    _columnTypes.clear();
    _exhausted = false;
}

std::string SQLiteDB::Text(int column) const
{
    checkColumn(DataType::Text, column);
    const unsigned char* text = sqlite3_column_text(_statement, column);
    return {text, text + sqlite3_column_bytes(_statement, column)};
}

int SQLiteDB::Integer(int column) const
{
    checkColumn(DataType::Integer, column);
    return sqlite3_column_int(_statement, column);
}

double SQLiteDB::Float(int column) const
{
    checkColumn(DataType::Float, column);
    return sqlite3_column_double(_statement, column);
}

std::span<const unsigned char> SQLiteDB::Blob(int column) const
{
    checkColumn(DataType::Blob, column);
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(_statement, column));
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
}

SQLiteDB::DataType SQLiteDB::colType(int column) const
{
    if (column < 0 || column >= std::ssize(_columnTypes))
        fail("requested column " + std::to_string(column) + " is larger than the " +
             std::to_string(_columnTypes.size()) + " available columns");
    return _columnTypes[column];
}

void SQLiteDB::checkColumn(DataType expected, int column) const
{
    if (const DataType actual = colType(column); actual != expected)
        fail("Requested data type (" + nameOfType(expected) + ") does not match actual column data type (" +
             nameOfType(actual) + ") for column " + std::to_string(column) + " in query: \n" +
             sqlite3_sql(_statement));
}

int SQLiteDB::user_version()
{
    int result = -1;
    query("pragma user_version;", {}, [&] { result = Integer(0); });
    return result;
}

std::vector<std::string> SQLiteDB::table_names()
{
    std::vector<std::string> names;
    query("SELECT name FROM sqlite_master WHERE type='table';", {}, [&] { names.push_back(Text(0)); });
    return names;
}

std::vector<std::string> SQLiteDB::column_names(const std::string& table)
{
    std::vector<std::string> names;
    query("Pragma table_info(" + quotedName(table) + ")", {}, [&] { names.push_back(Text(1)); });
    return names;
}

void SQLiteDB::checkIntegrity()
{
    std::string verdict;
    try {
        // The first fault found is enough.
        query("pragma integrity_check(1);", {}, [&] { verdict = Text(0); });
    } catch (const std::runtime_error&) {
        if (!_lastFailure.damaged())
            throw;
    }
    if (verdict == "ok")
        return;
    _damaged = true;
    exec("pragma query_only = on;");
    _lastFailure = damage();
}

SQLiteDB::Failure SQLiteDB::damage()
{
    return {.code = SQLITE_CORRUPT, .reason = sqlite3_errstr(SQLITE_CORRUPT)};
}

std::string SQLiteDB::version()
{
    return std::string("SQLite version: ") + sqlite3_libversion();
}

std::string SQLiteDB::quotedName(std::string_view name)
{
    // In double quotes SQLite would take the name of a missing column for a text.
    return '`' + replaceAll(name, "`", "``") + '`';
}

void SQLiteDB::noteFailure()
{
    // Without a connection SQLite could not even allocate one.
    _lastFailure = {.code = _connection ? sqlite3_extended_errcode(_connection) : SQLITE_NOMEM,
                    .reason = sqlite3_errmsg(_connection)};
    // SQLite refuses a change to a damaged file before it could meet the damage.
    if (_damaged && _lastFailure.readOnly())
        _lastFailure = damage();
}

void SQLiteDB::fail(const std::string& reason) const
{
    throw std::runtime_error("SQLiteDB: database error for " + _path + "\nSQLiteDB: " + reason);
}

void SQLiteDB::failStatement(const std::string& operation, const std::string& sql)
{
    noteFailure();
    const std::string reason =
        operation + " failed for sql statement:\n" + sql + '\n' + sqlite3_errmsg(_connection);
    finalize();
    fail(reason);
}

} // namespace veyra
