#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace veyra {

/// One SQLite connection with at most one prepared statement. Every failure is thrown as a
/// `std::runtime_error` whose text begins "SQLiteDB: ".
class SQLiteDB {
public:
    /// SQLite's open flags, combined with `|`.
    static constexpr int readOnly = 1;
    static constexpr int readWrite = 2;
    static constexpr int create = 4;
    static constexpr int inMemory = 0x80;

    enum class DataType { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 };

    /// What SQLite said when a call last failed.
    struct Failure {
        int code = 0;       ///< SQLite's extended result code; 0 while nothing has failed
        std::string reason; ///< SQLite's own words, such as "database is locked"

        /// Another connection holds the file; a later try may succeed.
        [[nodiscard]] bool busy() const;
        /// The file cannot be written, or has been moved or deleted since it was opened.
        [[nodiscard]] bool readOnly() const;
        [[nodiscard]] bool moved() const;
        /// The file is no database, or its pages are malformed.
        [[nodiscard]] bool damaged() const;
    };

    /// The values of a statement's `?` marks, in order.
    using Parameter = std::variant<std::nullptr_t, int, double, std::string_view>;
    using Parameters = std::vector<Parameter>;

    /// Holds the write lock, and undoes everything since its construction unless it is committed.
    /// Transactions may be nested.
    class Transaction {
    public:
        explicit Transaction(SQLiteDB& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void commit();

    private:
        SQLiteDB& _db;
        bool _nested;
        bool _committed = false;
    };

    /// With `deferInit` the connection is opened by a later `init`.
    SQLiteDB(std::string path, bool deferInit, int flags);
    virtual ~SQLiteDB();
    SQLiteDB(const SQLiteDB&) = delete;
    SQLiteDB& operator=(const SQLiteDB&) = delete;

    /// Opens the connection, which enforces foreign keys and waits a few seconds for a locked file.
    void init();
    void close();

    /// Runs every statement of the text. Never build that text from outside data: use `query`.
    void exec(const std::string& sql);

    /// Runs one statement, calls `onRow` on each of its rows, and finalizes it whatever happens.
    void query(const std::string& sql, const Parameters& parameters = {},
               const std::function<void()>& onRow = {});

    /// Compiles the first statement of the text in place of the current one.
    void prepare(const std::string& sql, const Parameters& parameters = {});
    /// True on a row; false after the last one, however often it is called.
    bool step();
    /// A statement left on a row keeps other programs from writing to the file.
    void finalize();

    /// A column of the current row. It must have exactly this type: nothing is converted.
    [[nodiscard]] std::string Text(int column) const;
    [[nodiscard]] int Integer(int column) const;
    [[nodiscard]] double Float(int column) const;
    /// Valid until the next `step`, `prepare` or `finalize`.
    [[nodiscard]] std::span<const unsigned char> Blob(int column) const;
    [[nodiscard]] DataType colType(int column) const;

    [[nodiscard]] int user_version();
    [[nodiscard]] std::vector<std::string> table_names();
    [[nodiscard]] std::vector<std::string> column_names(const std::string& table);

    /// Kept until the next failure.
    [[nodiscard]] const Failure& lastFailure() const { return _lastFailure; }

    /// SQLite's check of the whole file. A file that fails it is damaged: from then on it is only read, and
    /// each change fails as one that met the damage would, so that nothing more is written into it. A
    /// failure of the check itself, such as a file that another program holds, is thrown.
    void checkIntegrity();
    [[nodiscard]] bool damaged() const { return _damaged; }

    [[nodiscard]] static std::string version();
    [[nodiscard]] const std::string& dbPath() const { return _path; }

    /// Echoes every statement on standard output.
    void trace(bool on) { _trace = on; }

protected:
    [[nodiscard]] sqlite3* handle() const { return _connection; }

    /// The name of a table or column as it may stand in a statement.
    [[nodiscard]] static std::string quotedName(std::string_view name);

private:
    [[nodiscard]] int bind(int index, const Parameter& parameter);
    void checkColumn(DataType expected, int column) const;
    /// Notes SQLite's account of the failure of the last call on the connection.
    void noteFailure();
    /// What SQLite says of a file whose pages are malformed.
    [[nodiscard]] static Failure damage();
    [[noreturn]] void fail(const std::string& reason) const;
    [[noreturn]] void failStatement(const std::string& operation, const std::string& sql);

    std::string _path;
    int _flags;
    sqlite3* _connection = nullptr;
    sqlite3_stmt* _statement = nullptr;
    std::vector<DataType> _columnTypes;
    bool _exhausted = false;
    bool _trace = false;
    bool _damaged = false;
    Failure _lastFailure;
};

} // namespace veyra
