#include "gui/configui/VeyraWidgetValidator.h"

#include "core/config/ConfigItem.h"
#include "gui/configui/OptionEdit.h"
#include "gui/qtutil/MessageBoxes.h"

#include <QKeyEvent>
#include <QLocale>

namespace veyra {

namespace {

QString inFull(double bound)
{
    return QString::number(bound, 'f', QLocale::FloatingPointShortest);
}

bool isReturnKey(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

VeyraWidgetValidator::VeyraWidgetValidator(OptionEdit& edit, const FieldRule& rule)
    : QObject(&edit), _edit(edit), _subject(rule.subject), _range(rule.range)
{
    edit.installEventFilter(this);
    connect(&edit, &QLineEdit::editingFinished, this, &VeyraWidgetValidator::editingFinished);
    connect(&edit, &QLineEdit::textChanged, this, [this] { _warned = false; });
}

bool VeyraWidgetValidator::eventFilter(QObject* /*watched*/, QEvent* event)
{
    // A line edit passes Return on to its dialog, which would press OK.
    return isReturnKey(*event) && !check();
}

void VeyraWidgetValidator::editingFinished()
{
    // The field also loses the focus to its own warning, and when the editor is cancelled with Escape.
    if (!_warned && !_edit.window()->isHidden())
        check();
}

bool VeyraWidgetValidator::check()
{
    if (!_edit.isEdited())
        return true;
    if (_edit.isAcceptable()) {
        if (_edit.item().isImmediateSave())
            _edit.storeOption();
        return true;
    }

    const bool emptiedNumber = _range && _edit.isBlank();
    if (!emptiedNumber) {
        _warned = true;
        showWarning(&_edit, tr("ERROR"), errorMessage());
    }
    if (_range)
        _edit.showOption();
    return emptiedNumber;
}

QString VeyraWidgetValidator::errorMessage() const
{
    if (_range)
        return tr("The %1 must be greater than %2 and less than %3!")
            .arg(_subject, inFull(_range->minimum), inFull(_range->maximum));
    return tr("'%1' is not an acceptable value for the %2!").arg(_edit.text(), _subject);
}

} // namespace veyra
