#pragma once

#include "gui/configui/OptionField.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace veyra {

class ConfigItem;

/// The line edit of one option. It stores only what was edited and is acceptable, so an option that it
/// shows rounded, or that lies outside its rule, is safe for as long as it is left alone.
class OptionEdit : public QLineEdit {
    Q_OBJECT

public:
    OptionEdit(const OptionField& field, ConfigItem& item);

    /// Shows the option, a number with six significant digits.
    void showOption();
    /// Shows the text in place of the option, which keeps its value unless the text is edited.
    void showInstead(const QString& text);
    void storeOption();

    [[nodiscard]] bool isEdited() const { return text() != _shown; }
    [[nodiscard]] bool isBlank() const { return text().trimmed().isEmpty(); }
    [[nodiscard]] bool isAcceptable() const;

    /// The value that a numeric option will have after `storeOption`.
    [[nodiscard]] double pendingValue() const;

    [[nodiscard]] const ConfigItem& item() const { return _item; }

private:
    /// Nothing when the text is no number of the field's kind and range.
    [[nodiscard]] std::optional<double> number() const;

    ConfigItem& _item;
    FieldRule::Kind _kind;
    std::optional<FieldRule::Range> _range;
    bool _emptyIsZero;
    QRegularExpression _pattern;
    QString _shown;
};

} // namespace veyra
