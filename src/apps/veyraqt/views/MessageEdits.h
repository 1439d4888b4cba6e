#pragma once

#include <QString>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace veyra {

class EditorControl;
class WMO;

/// The groups of the message that the operator has corrected by hand since it was coded. Changed and
/// inserted groups are marked in the message itself; a deleted group is gone from it, so it is noted here.
class MessageEdits {
public:
    /// The controller outlives this.
    explicit MessageEdits(const EditorControl& editor) : _editor(editor) {}

    /// Changed, inserted and deleted; none without a message.
    [[nodiscard]] int count() const;
    [[nodiscard]] int deleted() const { return static_cast<int>(deletions().size()); }

    /// `section` is the number of the group's section, `text` the group as it was coded.
    void noteDeleted(int section, std::string text);
    /// The deleted groups of that section that begin with `indicator`, which writing that piece of the
    /// message again brings back.
    [[nodiscard]] int deletedIn(int section, std::string_view indicator) const;
    void forgetDeletedIn(int section, std::string_view indicator);

private:
    struct Deletion {
        int section;
        std::string text;
    };

    /// Those of the message as it now is: a message coded anew has none.
    [[nodiscard]] std::span<const Deletion> deletions() const;

    const EditorControl& _editor;
    int _version = -1;
    std::vector<Deletion> _deletions;
};

/// The changed and inserted groups of a message.
[[nodiscard]] int handEditedGroups(const WMO& message);

/// Asks before `change`, a sentence such as "Recomputing codes the message again", discards `groups` groups
/// that the operator edited by hand. True when there are none or the operator lets them go; false when the
/// operator keeps them, and the change is then not to be made. While message boxes are off the question is
/// a log line, and the edits stay, as closing its box keeps them.
[[nodiscard]] bool mayDiscardEdits(QWidget* parent, int groups, const QString& change);

} // namespace veyra
