#include "gui/synoptic/DbUtils.h"

#include "core/config/ConfigSet.h"
#include "gui/qtutil/FileManager.h"
#include "gui/qtutil/FilePathDialog.h"
#include "gui/qtutil/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>

#include <cctype>
#include <iostream>
#include <stdexcept>

namespace veyra {

namespace {

constexpr const char* soundingOption = "SoundingDBPath";
constexpr const char* geoOption = "GeoDBPath";
constexpr const char* defaultFileName = "soundings.sqlite";
constexpr int newFile = SQLiteDB::readWrite | SQLiteDB::create;

QString tr(const char* text)
{
    return QCoreApplication::translate("DbUtils", text);
}

/// Nothing when the dialog is closed without OK, and while boxes are off, when nobody could answer it.
std::optional<QString> askForPath(QWidget* parent, const QString& title, const QString& memo,
                                  const QString& browserTitle, const char* picture)
{
    if (!messageBoxesShown())
        return std::nullopt;
    FilePathDialog dialog(title, memo, false, parent);
    dialog.setSubTitle(browserTitle);
    dialog.setPixmap(QPixmap(picture), 160, 160);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.getFilePath();
}

QString askForSoundingDB(QWidget* parent)
{
    std::optional<QString> path;
    while (!path)
        path =
            askForPath(parent, tr("Locate Sounding Database"),
                       tr("Select the sounding database. You can:\n"
                          "  - Browse to an existing file.\n"
                          "  - Browse to a directory, then enter the name of the database file to create.\n"
                          "  - Just hit OK, to use/create the default database file (soundings.sqlite)"),
                       tr("Veyra - Browse for Sounding Database"), ":/Images/Skewt.png");
    if (!path->isEmpty() && !QFileInfo(*path).isDir())
        return *path;

    QString defaultPath = QDir::home().filePath(defaultFileName);
    if (QFileInfo::exists(defaultPath))
        showInformation(parent, tr("Veyra Sounding Database"),
                        tr("A valid sounding database was not specified.\n"
                           "Veyra will use the database at: \n   \"%1\".")
                            .arg(defaultPath));
    else
        showInformation(parent, tr("Veyra Sounding Database Create"),
                        tr("A valid sounding database was not specified.\n"
                           "Veyra will create a database at: \n   \"%1\".")
                            .arg(defaultPath));
    return defaultPath;
}

/// Another program holds the file, so that it cannot be looked at now. That passes.
bool inUse(const SoundingDB& db)
{
    return db.lastFailure().busy();
}

/// Opens the file, or creates it when there is none. Null unless it is a sounding database, or one in use;
/// then `why`, if given, says why not.
std::unique_ptr<SoundingDB> openValid(const QString& path, QString* why = nullptr)
{
    if (!QFileInfo::exists(path)) {
        if (const std::string failure = SoundingDB::makeEmpty(path.toStdString()); !failure.empty()) {
            if (why)
                *why = QString::fromStdString(failure);
            return nullptr;
        }
    }
    auto db = std::make_unique<SoundingDB>(path.toStdString(), SQLiteDB::readWrite);
    if (db->validate() || inUse(*db))
        return db;
    if (why)
        *why = QString::fromStdString(db->problem());
    return nullptr;
}

void tellInUse(QWidget* parent, const SoundingDB& db)
{
    showInformation(
        parent, tr("Sounding Database Busy"),
        tr("The sounding database: \n   \"%1\" \nis in use by another program (SQLite: %2).  "
           "Veyra keeps it, and stores each sounding that it processes once the database "
           "is free again.")
            .arg(QString::fromStdString(db.dbPath()), QString::fromStdString(db.lastFailure().reason)));
}

/// Tries the default file beside an unusable one. Null when that is unusable too.
std::unique_ptr<SoundingDB> openOrReplace(QWidget* parent, const QString& path)
{
    QString why;
    if (auto db = openValid(path, &why))
        return db;

    if (!messageBoxesShown()) {
        // Nobody would learn of a replacement, nor could choose another file.
        showInformation(parent, tr("Invalid Database"),
                        tr("The database file: \n   \"%1\" \nis not a valid sounding database (%2).  "
                           "No sounding database is used.")
                            .arg(path, why));
        return nullptr;
    }
    const QString replacement = QFileInfo(path).absoluteDir().filePath(defaultFileName);
    showInformation(parent, tr("Invalid Database"),
                    tr("The database file: \n   \"%1\" \nis not a valid sounding database (%2).  "
                       "Veyra will create the default database for your session at: \n   \"%3\" ")
                        .arg(path, why, replacement));
    return openValid(replacement);
}

/// An empty database in place of the one at the path.
std::unique_ptr<SoundingDB> recreate(const std::string& path)
{
    if (const std::string failure = SoundingDB::makeEmpty(path); !failure.empty())
        throw std::runtime_error(failure);
    QString why;
    std::unique_ptr<SoundingDB> db = openValid(QString::fromStdString(path), &why);
    if (!db)
        throw std::runtime_error("cannot open the new sounding database " + path + " (" + why.toStdString() +
                                 ")");
    return db;
}

/// Sets a database of another schema version aside and starts an empty one in its place.
std::unique_ptr<SoundingDB> upgraded(QWidget* parent, std::unique_ptr<SoundingDB> db)
{
    const int current = SoundingDB(":memory:", newFile | SQLiteDB::inMemory).user_version();
    int old = current;
    try {
        old = db->user_version();
    } catch (const std::runtime_error&) {
        if (inUse(*db))
            return db;
        throw;
    }
    if (old == current)
        return db;

    const std::string path = db->dbPath();
    db.reset();
    const FileManager file(QString::fromStdString(path), {});
    showInformation(
        parent, tr("Veyra Database Upgrade"),
        tr("Your sounding database has an older version %1, which is incompatible with the "
           "current version %2 used by Veyra. It will be renamed to \"%3\" and Veyra will create "
           "an empty database for your session.")
            .arg(QString::number(old), QString::number(current), QFileInfo(file.backupPath(old)).fileName()));
    file.upgradeVersion(old);
    return recreate(path);
}

/// Such as "C:\soundings.sqlite", which a Windows system would read from the root of a drive and this one
/// from a file of that name in whatever the working folder is.
bool isWindowsPath(const std::string& path)
{
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

void showGeoError(QWidget* parent, const QString& reason)
{
    showInformation(parent, tr("Veyra Geographic Database Error"),
                    reason + tr("\nThe Veyra synoptic tool is not available.\n"
                                "(Use the configuration editor to specify the correct database.)"));
}

/// The file to open; nothing when the user has named one that does not exist.
std::optional<QString> locateGeoDB(QWidget* parent, ConfigSet& config, const QString& fallback)
{
    const QString configured = QString::fromStdString(config.text(geoOption));
    for (const QString& path : {configured, fallback})
        if (QFileInfo(path).isFile())
            return path;

    std::optional<QString> chosen =
        askForPath(parent, tr("Locate Geographic Database"),
                   tr("Veyra synoptic tool requires a geographic database. Veyra \n"
                      "cannot open the database currently specified at: \n\"%1\".\n\n"
                      "Please locate the geographic database that comes with Veyra \n"
                      "installation. The database is named \"ne1to50m.sqlite\" and \n"
                      "it is normally found in the directory \"\\Geodata\" under the \n"
                      "main Veyra installation directory on your computer.")
                       .arg(configured),
                   tr("Veyra - Browse for Geographic Database"), ":/Images/World.png");
    if (!chosen)
        return configured;
    if (!QFileInfo(*chosen).isFile()) {
        showGeoError(parent, tr("A valid geographic database was not specified at %1. ").arg(*chosen));
        return std::nullopt;
    }
    config.set(geoOption, chosen->toStdString());
    config.save(false);
    return chosen;
}

} // namespace

std::unique_ptr<SoundingDB> SoundingDBHelper::getDB(QWidget* parent, ConfigSet& config,
                                                    std::unique_ptr<SoundingDB> current)
{
    const QString configured = QString::fromStdString(config.text(soundingOption));
    std::unique_ptr<SoundingDB> db;
    if (current)
        current.reset();
    else if (QFileInfo::exists(configured))
        db = openOrReplace(parent, configured);
    while (!db && messageBoxesShown())
        db = openOrReplace(parent, askForSoundingDB(parent));
    if (!db)
        return nullptr;

    if (!inUse(*db))
        db = upgraded(parent, std::move(db));
    if (inUse(*db))
        tellInUse(parent, *db);
    config.set(soundingOption, db->dbPath());
    config.save(false);
    return db;
}

std::unique_ptr<SoundingDB> SoundingDBHelper::createDB(const ConfigSet& config)
{
    const std::string path = config.text(soundingOption);
    if (path.empty())
        return nullptr;
    if (isWindowsPath(path))
        throw std::runtime_error(
            std::string(soundingOption) + " is \"" + path +
            "\", a Windows path as the installed sets give it, which names no file here: "
            "set it to the path of the database to make");
    return recreate(path);
}

std::unique_ptr<SpatiaLiteDB> GeoDBHelper::getDB(QWidget* parent, ConfigSet& config,
                                                 const std::string& fallback)
{
    const std::optional<QString> path = locateGeoDB(parent, config, QString::fromStdString(fallback));
    if (!path)
        return nullptr;

    const QString invalid =
        tr("The file at %1 does not contain a valid Veyra geographic database.").arg(*path);
    try {
        auto db = std::make_unique<SpatiaLiteDB>(path->toStdString());
        if (validDB(db.get()))
            return db;
    } catch (const std::runtime_error& error) {
        // The box says what the user can do about it; SQLite's own words would only repeat it.
        std::cout << error.what() << '\n';
    }
    showGeoError(parent, invalid);
    return nullptr;
}

bool GeoDBHelper::validDB(SpatiaLiteDB* db)
{
    return db && !db->geometryTables().empty();
}

std::unique_ptr<SoundingDB> openSoundingDBOrReport(QWidget* parent, ConfigSet& config,
                                                   std::unique_ptr<SoundingDB> current)
{
    try {
        return SoundingDBHelper::getDB(parent, config, std::move(current));
    } catch (const std::runtime_error& error) {
        showCritical(parent, tr("Levels Database Error"), error.what());
        return nullptr;
    }
}

std::unique_ptr<SpatiaLiteDB> openGeoDBOrReport(QWidget* parent, ConfigSet& config)
{
    try {
        return GeoDBHelper::getDB(parent, config);
    } catch (const std::runtime_error& error) {
        showCritical(parent, tr("Geo Database Error"), error.what());
        return nullptr;
    }
}

} // namespace veyra
