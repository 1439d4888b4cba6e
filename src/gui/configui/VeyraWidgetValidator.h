#pragma once

#include "gui/configui/OptionField.h"

#include <QObject>

namespace veyra {

class OptionEdit;

/// Checks a line edit, as its child, whenever an edit of it is finished. An acceptable entry goes at once
/// into an option that is saved immediately. Any other draws one warning; a number field then shows its
/// option again, while a text stays for the user to correct.
class VeyraWidgetValidator : public QObject {
    Q_OBJECT

public:
    /// The rule must have a subject.
    VeyraWidgetValidator(OptionEdit& edit, const FieldRule& rule);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void editingFinished();
    /// False when the entry was refused.
    bool check();
    [[nodiscard]] QString errorMessage() const;

    OptionEdit& _edit;
    QString _subject;
    std::optional<FieldRule::Range> _range;
    bool _warned = false; ///< about the present text
};

} // namespace veyra
