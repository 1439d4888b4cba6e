#pragma once

#include "gui/configui/OptionField.h"

#include <QWidget>

#include <string_view>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace veyra {

class ConfigItem;
class OptionEdit;
class VeyraConfigSet;

/// The base of the option pages: a banner that names the set, and widgets that are bound to its options.
/// A page's constructor binds and arranges its widgets and then calls `updateFormFromConfig`.
class VeyraAdvConfig : public QWidget {
    Q_OBJECT

public:
    virtual void updateFormFromConfig();
    /// Changes the set in memory only.
    virtual void updateConfigFromForm();

protected:
    /// The names are the object names of the page and of its banner.
    VeyraAdvConfig(QWidget* parent, VeyraConfigSet& set, const char* name, const char* bannerName);

    [[nodiscard]] VeyraConfigSet& config() const { return _set; }

    /// Puts the page's contents under the banner.
    void setContents(QLayout* contents);

    /// These make the widget of a built-in option, for the caller to place.
    [[nodiscard]] QWidget* bind(const OptionField& field, Qt::Alignment alignment = Qt::AlignLeft);
    [[nodiscard]] QGroupBox* bind(const OptionChoice& choice, Qt::Orientation orientation);

    /// These find what was bound to the option.
    [[nodiscard]] OptionEdit& editOf(std::string_view option) const;
    [[nodiscard]] QCheckBox& boxOf(std::string_view option) const;
    [[nodiscard]] QButtonGroup& choiceOf(std::string_view option) const;

    void browseForFolder(std::string_view option);
    /// When the field names no folder, puts the home folder there and tells the user.
    void replaceMissingFolder(std::string_view option, const QString& title, const QString& description);

    [[nodiscard]] static QLabel* label(const Caption& caption, Qt::Alignment alignment = Qt::AlignLeft);
    [[nodiscard]] static QPushButton* pushButton(const Caption& caption);
    [[nodiscard]] static QGroupBox* groupBox(const Caption& caption, QLayout* contents);

private:
    template <typename T>
    struct Binding {
        ConfigItem* item;
        T* widget;
        int otherwise = 0; ///< of a choice
    };

    [[nodiscard]] ConfigItem& itemOf(const char* option) const;
    void resetBanner();

    VeyraConfigSet& _set;
    QVBoxLayout* _column;
    QLabel* _banner;
    std::vector<Binding<OptionEdit>> _edits;
    std::vector<Binding<QCheckBox>> _boxes;
    std::vector<Binding<QButtonGroup>> _choices;
};

} // namespace veyra
