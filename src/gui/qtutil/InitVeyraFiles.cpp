#include "gui/qtutil/InitVeyraFiles.h"

#include "core/config/RegistryXML.h"
#include "core/util/Numbers.h"
#include "gui/qtutil/FileManager.h"
#include "gui/qtutil/Logging.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/UserSettings.h"

#include <QDir>

namespace veyra {

namespace {

void installConfiguration(const QString& path, bool interactive)
{
    const FileManager file(path, defaultConfigResource);
    file.checkExistence(interactive);

    const double installed = InitVeyraFiles::configVersion(path);
    const double carried = InitVeyraFiles::configVersion(defaultConfigResource);
    // A file that cannot be read as a configuration tells no version: it is not replaced, but left for its
    // user to mend, and whatever reads it says why it cannot.
    if (installed >= carried || !RegistryXML::problemOf(path.toStdString()).empty())
        return;

    const QString notice =
        FileManager::tr(
            "Your configuration file \"veyra.xml\" has an older version of %1. Veyra will replace it with the installed configuration of version %2: the active sets become those installed, every option of every set returns to its installed value, and sets of your own are gone. Your original file is kept as \"%3\"; copy what you tuned from it.")
            .arg(QString::number(installed, 'f', 2), QString::number(carried, 'f', 2),
                 QDir::toNativeSeparators(QFileInfo(file.backupPath(installed)).absoluteFilePath()));
    if (interactive)
        showMessage(nullptr, QMessageBox::NoIcon, {}, notice);
    else
        qCWarning(wlog_util).noquote() << notice;
    file.upgradeVersion(installed);
}

} // namespace

InitVeyraFiles::InitVeyraFiles(const QString& application, bool interactive)
{
    UserSettings settings(application);
    settings.storeDefaults();
    installConfiguration(settings.configPath(), interactive);

    const QDir bufrDir(settings.bufrDir());
    const FileManager files[] = {
        {settings.manualPath(), ":/Docs/VeyraManual.pdf"},
        {settings.configLogPath(), ":VeyraConfigLog.txt"},
        {bufrDir.filePath("table_b_bufr"), ":table_b_bufr"},
        {bufrDir.filePath("table_d_bufr"), ":table_d_bufr"},
    };
    for (const FileManager& file : files)
        file.updateFile(interactive);
}

double InitVeyraFiles::configVersion(const QString& path)
{
    const QByteArray marker = "@version:";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine())
        if (const int at = line.indexOf(marker); at >= 0)
            return parseNumber(line.mid(at + marker.size()).toStdString()).value_or(0);
    return -1;
}

} // namespace veyra
