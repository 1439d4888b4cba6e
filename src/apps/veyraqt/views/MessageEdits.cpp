#include "apps/veyraqt/views/MessageEdits.h"

#include "core/control/EditorControl.h"
#include "core/wmo/WMO.h"
#include "gui/qtutil/MessageBoxes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace veyra {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(MessageEdits)
};

} // namespace

int MessageEdits::count() const
{
    const WMO* message = _editor.wmo();
    return message ? handEditedGroups(*message) + deleted() : 0;
}

std::span<const MessageEdits::Deletion> MessageEdits::deletions() const
{
    if (_version != _editor.WMOversion() || !_editor.wmo())
        return {};
    return _deletions;
}

void MessageEdits::noteDeleted(int section, std::string text)
{
    if (_version != _editor.WMOversion()) {
        _version = _editor.WMOversion();
        _deletions.clear();
    }
    _deletions.push_back({section, std::move(text)});
}

int MessageEdits::deletedIn(int section, std::string_view indicator) const
{
    return static_cast<int>(std::ranges::count_if(deletions(), [&](const Deletion& deletion) {
        return deletion.section == section && deletion.text.starts_with(indicator);
    }));
}

void MessageEdits::forgetDeletedIn(int section, std::string_view indicator)
{
    std::erase_if(_deletions, [&](const Deletion& deletion) {
        return deletion.section == section && deletion.text.starts_with(indicator);
    });
}

int handEditedGroups(const WMO& message)
{
    int edited = 0;
    for (const WMOpart& part : message.parts)
        for (const WMOsection& section : part.sections)
            edited += static_cast<int>(std::ranges::count_if(section.groups, [](const WMOcodeGroup& group) {
                return group.special() != 0 || group.modified();
            }));
    return edited;
}

bool mayDiscardEdits(QWidget* parent, int groups, const QString& change)
{
    if (groups <= 0)
        return true;

    const QString edits = groups == 1
                              ? Text::tr("the group of the message that you edited by hand")
                              : Text::tr("the %1 groups of the message that you edited by hand").arg(groups);
    const QString title = Text::tr("Edited Message");
    const QString text = Text::tr("%1. That would discard %2.").arg(change, edits) + "\n\n" +
                         Text::tr("Keep the edits, and leave this change undone, or discard them?");
    // Unseen, the question takes the answer of its close box, which loses nothing.
    if (!messageBoxesShown()) {
        logUnshownBox(QMessageBox::Warning, title, text + " " + Text::tr("Answer: Keep Edits."));
        return false;
    }
    // Not on the stack: the parent may be deleted, and the box with it, while the box runs events.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, title, {}, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    QPushButton* keep = box->addButton(Text::tr("Keep Edits"), QMessageBox::RejectRole);
    QPushButton* discard = box->addButton(Text::tr("Discard Edits"), QMessageBox::DestructiveRole);
    // What Enter and Escape do loses nothing.
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    box->exec();
    const bool discarded = box && box->clickedButton() == discard;
    delete box;
    return discarded;
}

} // namespace veyra
