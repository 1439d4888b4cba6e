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
/// unusable, as while a user is editing it. This tells of each new reason once; a good read ends it.
class UnusableConfigNotice {
    Q_DECLARE_TR_FUNCTIONS(UnusableConfigNotice)

public:
    static constexpr const char* title = "Configuration File";

    /// The text to tell of the file's problem, empty when there is none or it has been told.
    [[nodiscard]] QString news(const QString& path, const std::string& problem);

private:
    std::string _told;
};

/// The three permanent labels of a status bar, which owns them.
class ConfigStatusLabels {
    Q_DECLARE_TR_FUNCTIONS(ConfigStatusLabels)

public:
    /// Shows the directory of the `UserSettings` of that application.
    ConfigStatusLabels(QStatusBar& bar, const QString& application);

    void showActiveSet(const QString& name);
    void showActiveSets(const QString& first, const QString& second);
    void showMode(bool qcMode);

private:
    QLabel* _activeConfigLabel;
    QLabel* _modeLabel;
};

} // namespace veyra
