#include "gui/qtutil/UserSettings.h"

#include <QDir>

namespace veyra {

namespace {

constexpr char xmlDirKey[] = "XMLdir";
constexpr char manualKey[] = "VeyraManual";
constexpr char configLogKey[] = "ConfigLog";
constexpr char bufrDirKey[] = "BufrDir";

QString defaultXmlDir()
{
    return QDir::homePath() + "/.config/Veyra/";
}

} // namespace

UserSettings::UserSettings(const QString& application) : QSettings(IniFormat, UserScope, "Veyra", application)
{
}

QString UserSettings::xmlDir() const
{
    const QString stored = text(xmlDirKey, defaultXmlDir());
    return stored.endsWith('/') ? stored : stored + '/';
}

void UserSettings::setXmlDir(const QString& directory)
{
    setValue(xmlDirKey, directory);
}

QString UserSettings::configPath() const
{
    return xmlDir() + "veyra.xml";
}

QString UserSettings::manualPath() const
{
    return text(manualKey, xmlDir() + "VeyraManual.pdf");
}

QString UserSettings::configLogPath() const
{
    return text(configLogKey, xmlDir() + "VeyraConfigLog.txt");
}

QString UserSettings::bufrDir() const
{
    return text(bufrDirKey, xmlDir());
}

QString UserSettings::directory() const
{
    return QFileInfo(fileName()).path() + '/';
}

void UserSettings::storeDefaults()
{
    const auto storeIfAbsent = [this](const char* key, const QString& fallback) {
        if (text(key).isEmpty())
            setValue(key, fallback);
    };
    storeIfAbsent(xmlDirKey, xmlDir());
    storeIfAbsent(manualKey, manualPath());
    storeIfAbsent(configLogKey, configLogPath());
    storeIfAbsent(bufrDirKey, bufrDir());
}

QString UserSettings::text(const char* key, const QString& fallback) const
{
    const QString stored = value(key).toString();
    return stored.isEmpty() ? fallback : stored;
}

} // namespace veyra
