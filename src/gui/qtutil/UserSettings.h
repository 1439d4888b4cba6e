#pragma once

#include <QSettings>

namespace veyra {

/// The names under which the two programs keep their settings.
inline constexpr char editorSettingsName[] = "VeyraQt";
inline constexpr char batchSettingsName[] = "BatchVeyraV3";

/// One program's per-user settings file, which says where that user's files are.
/// A key with an empty value counts as absent.
class UserSettings : public QSettings {
public:
    explicit UserSettings(const QString& application);

    /// "XMLdir", ending in '/'; when it is absent, the user's folder where the installer puts the files.
    /// Never the working directory, which may hold files of another user or program.
    [[nodiscard]] QString xmlDir() const;
    void setXmlDir(const QString& directory);

    /// veyra.xml in `xmlDir`.
    [[nodiscard]] QString configPath() const;

    /// "VeyraManual", "ConfigLog" and "BufrDir"; by default they lie in `xmlDir`.
    [[nodiscard]] QString manualPath() const;
    [[nodiscard]] QString configLogPath() const;
    [[nodiscard]] QString bufrDir() const;

    /// The directory of the settings file itself, ending in '/'.
    [[nodiscard]] QString directory() const;

    /// Writes the default of each of the four keys that is absent.
    void storeDefaults();

private:
    [[nodiscard]] QString text(const char* key, const QString& fallback = {}) const;
};

} // namespace veyra
