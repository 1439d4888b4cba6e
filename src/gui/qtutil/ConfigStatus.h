#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>

class QLabel;
class QStatusBar;

// What the main windows of both programs tell the user about the configuration.
namespace veyra {

/// Why a program cannot start on this veyra.xml, as the text for a box titled "VEYRA"; empty when it can.
[[nodiscard]] QString configFileProblem(const QString& path);

/// A window that reads veyra.xml again goes on with the options that it read last when the file has become
/// unusable, as while a user is editing it, and nothing writes over it. Of each new reason the program
/// tells once, whichever window comes upon it; a good read ends it. The title of the notice:
inline constexpr const char* unusableConfigTitle = "Configuration File";

/// The text of the notice, empty when the file has no problem or this one has been told.
[[nodiscard]] QString unusableConfigNews(const QString& path, const std::string& problem);

/// What to tell when saving the options to that file failed: the notice when the file has become unusable
/// (empty once told), else `otherwise`.
[[nodiscard]] QString configSaveFailure(const QString& path, const QString& otherwise);

/// The three permanent labels of a status bar, which owns them.
class ConfigStatusLabels {
    Q_DECLARE_TR_FUNCTIONS(ConfigStatusLabels)

public:
    /// Shows the folder of the veyra.xml that the `UserSettings` of that application name, read again with each active set
    /// shown, as a script may name another while the window is open.
    ConfigStatusLabels(QStatusBar& bar, const QString& application);

    void showActiveSet(const QString& name);
    void showActiveSets(const QString& first, const QString& second);
    void showMode(bool qcMode);

private:
    void showConfigDir();

    QString _application;
    QLabel* _activeConfigLabel;
    QLabel* _configDirLabel;
    QLabel* _modeLabel;
};

} // namespace veyra
