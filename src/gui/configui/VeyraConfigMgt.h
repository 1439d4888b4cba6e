#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace veyra {

class RegistryXML;
class SoundingDB;
struct ConfigMgtForm;

/// The manager of the configuration sets in veyra.xml, run once with `exec`. It has a store of its own,
/// which it writes at once after active set 1 was edited or restored, and otherwise on OK.
class VeyraConfigMgt : public QDialog {
    Q_OBJECT

public:
    /// `appName` names the `UserSettings` that locate the file. The database may be null.
    VeyraConfigMgt(const QString& appName, QWidget* parent, SoundingDB* db);
    ~VeyraConfigMgt() override;

public slots:
    void setActive1Config(const QString& setName);
    void setActive2Config(const QString& setName);
    void deleteConfig();
    void cloneConfig();
    void okSelected();
    void cancelSelected();
    void done(int result) override;

signals:
    /// Emitted once as the manager closes, however it closes, when it has written the file.
    void configChanged();

private:
    enum class ActiveSet { First, Second };

    void connectSignals();
    void initConfigSet();
    void updateConfigCombo();
    void enableSecondSetButtons();

    void displayAdvConfig(ActiveSet which);
    void restoreDefaults(ActiveSet which);
    void keepChanges(ActiveSet which);
    [[nodiscard]] bool save();

    [[nodiscard]] std::string nameOf(ActiveSet which) const;
    [[nodiscard]] QString askForSetName();
    [[nodiscard]] QString objectionTo(const QString& newName) const;
    [[nodiscard]] bool getUserSelection(const QString& question);
    void displayErrorMessage(const QString& text, bool critical);

    QString _path;
    SoundingDB* _db;
    std::unique_ptr<ConfigMgtForm> _form;
    std::unique_ptr<RegistryXML> _store;
    QString _editorStyleSheet;
    bool _refilling = false; ///< the lists are changing, but not by the user's hand
    bool _changed = false;
    bool _written = false;
};

} // namespace veyra
