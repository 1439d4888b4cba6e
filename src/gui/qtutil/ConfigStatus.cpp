#include "gui/qtutil/ConfigStatus.h"

#include "core/config/RegistryXML.h"
#include "gui/qtutil/Named.h"
#include "gui/qtutil/UserSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include <map>
#include <utility>

namespace veyra {

QString configFileProblem(const QString& path)
{
    if (!QFile(path).open(QIODevice::ReadOnly))
        return ConfigStatusLabels::tr(
                   "Unable to access the configuration file:\n\n'%1'\n\nTerminating the application!")
            .arg(path);
    if (const RegistryXML file(path.toStdString()); file.status() != 0)
        return ConfigStatusLabels::tr("There is a problem with the XML configuration file %1: %2.\n"
                                      "It needs to be fixed before Veyra can proceed\n\n"
                                      "Sorry, but Veyra has to exit. :-(\n\n"
                                      "(Hint - after a new Veyra install, you may need to logoff\n"
                                      "and login again several times to correct this.\n"
                                      "Another Hint - try opening the XML file in a web browser.)")
            .arg(path, QString::fromStdString(file.problem()));
    return {};
}

QString unusableConfigNews(const QString& path, const std::string& problem)
{
    static std::map<QString, std::string> told;
    if (problem == std::exchange(told[path], problem) || problem.empty())
        return {};
    return ConfigStatusLabels::tr(
               "The configuration file '%1' cannot be used: %2.\n\n"
               "The options read last stay in use, and the file is not written until it can be read again.")
        .arg(path, QString::fromStdString(problem));
}

QString configSaveFailure(const QString& path, const QString& otherwise)
{
    const std::string problem = RegistryXML::problemOf(path.toStdString());
    return problem.empty() ? otherwise : unusableConfigNews(path, problem);
}

ConfigStatusLabels::ConfigStatusLabels(QStatusBar& bar, const QString& application)
    : _application(application), _activeConfigLabel(named<QLabel>("activeConfigLabel")),
      _configDirLabel(named<QLabel>("configDirLabel")), _modeLabel(named<QLabel>("modeLabel"))
{
    for (QLabel* label : {_activeConfigLabel, _configDirLabel, _modeLabel}) {
        label->setTextFormat(Qt::PlainText);
        bar.addPermanentWidget(label);
    }
    showConfigDir();
}

void ConfigStatusLabels::showActiveSet(const QString& name)
{
    _activeConfigLabel->setText(tr("ACTIVE CONFIG: %1 ").arg(name));
    showConfigDir();
}

void ConfigStatusLabels::showActiveSets(const QString& first, const QString& second)
{
    _activeConfigLabel->setText(tr("ACTIVE CONFIG 1 & 2: %1 & %2 ").arg(first, second));
    showConfigDir();
}

void ConfigStatusLabels::showConfigDir()
{
    // The folder of the veyra.xml in use, which "xmldir" may have moved away from the settings file's.
    _configDirLabel->setText(
        tr("CONFIG DIR: %1/ ").arg(QFileInfo(UserSettings(_application).configPath()).absolutePath()));
}

void ConfigStatusLabels::showMode(bool qcMode)
{
    const QPixmap picture(qcMode ? ":/Images/LetterQ.png" : ":/Images/LetterV.png");
    _modeLabel->setPixmap(picture.scaled(20, 20, Qt::KeepAspectRatio));
    _modeLabel->setToolTip(qcMode ? tr("Veyra is in QC processing mode")
                                  : tr("Veyra is in visualization mode (no QC is performed)"));
}

} // namespace veyra
