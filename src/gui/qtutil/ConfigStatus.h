#pragma once

#include <QCoreApplication>
#include <QString>

class QLabel;
class QStatusBar;

// What the main windows of both programs tell the user about the configuration.
namespace veyra {

/// Why a program cannot start on this veyra.xml, as the text for a box titled "VEYRA"; empty when it can.
[[nodiscard]] QString configFileProblem(const QString& path);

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
