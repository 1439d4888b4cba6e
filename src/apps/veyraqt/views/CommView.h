#pragma once

#include "apps/veyraqt/views/CommForm.h"
#include "apps/veyraqt/views/VeyraView.h"
#include "apps/veyraqt/views/ZmodemProcess.h"
#include "core/control/MessageCompletion.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace veyra {

class WMO;

/// The Comm page: completes a dropsonde's TEMP message and sends it over a serial line.
class CommView : public VeyraView {
    Q_OBJECT

public:
    CommView(DocumentController* doc, QPrinter* printer, QWidget* parent);
    ~CommView() override;

    /// Writes the heading and the 61616 and 62626 groups into a newly coded message, and shows the text.
    void update() override;
    void leavingView() override;
    bool print() override;
    bool printPreview() override;

private:
    void connectMessageFields();
    void connectTransmission();
    void showOptions();

    /// From the options and the fields.
    [[nodiscard]] MessageCompletion completion() const;
    /// A piece of the message that the fields write: the groups of a section from the one that begins with
    /// the indicator.
    struct Piece {
        int section;
        std::string_view indicator;
        QString name;
    };

    /// Whether the pieces were written; or left as they were, either since the operator kept the groups
    /// edited by hand that they would discard, or since that question waits for the end of the edit.
    enum class Rewrite { written, kept, due };
    /// When a change that would discard edits asks the operator: at once, or when the edit that makes it
    /// ends, so that no key meant for a field reaches the question.
    enum class Question { now, whenTheEditEnds };

    /// Rewrites only those of the three pieces whose fields have changed, so that what the user edited in
    /// the others on the WMO page stays. Before it writes over groups edited by hand it asks; unless it is
    /// written, the message is then as it was.
    Rewrite completeMessage(Question question);
    /// Where the new 62626 remarks differ from the old ones only by a remark that a field adds or changes,
    /// that change goes into the remarks as the operator edited them, and the edit stays.
    void carryRemarkEdits(const WMO& before);
    /// Whether the pieces just written over `before`, the message as it was, may stay. When they would
    /// discard edited groups the operator is asked, and the message becomes `before` again unless they may.
    [[nodiscard]] Rewrite keepRewriting(const WMO& before, const std::vector<Piece>& rewritten,
                                        Question question);
    /// `mayDiscardEdits`, with the end of an edit that the question brings put off until it is answered.
    [[nodiscard]] bool askWhetherToDiscard(int groups, const QString& change);
    /// The fields as the message has them, after a change that was not made.
    void showWritten();
    void showMessageText();

    /// After every key in a field; `undo` takes back what the change did to the options when the operator
    /// keeps the edited groups. Saving, and a question that the change brings, wait for `finishEdit`.
    void edit(const std::function<void()>& undo = {});
    /// A choice in a list, a number or a box: an edit that ends at once, unless a key in that widget made
    /// it, which is then finished as a field's edit is, when the widget is left or Enter confirms it.
    void choose(const QWidget& widget, const std::function<void()>& undo = {});
    void finishEdit();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void saveMessage();

    void send();
    void showSendStatus(const QString& status);

    CommForm _form;
    ZmodemProcess _transfer;
    MessageCompletion _written;
    std::optional<int> _writtenVersion; ///< of the message that holds `_written`
    bool _editing = false;
    /// Of the change whose question waits for the end of the edit: what takes it back.
    std::optional<std::function<void()>> _due;
    const QObject* _keyFor = nullptr; ///< the widget whose key is being handled
    bool _asking = false;             ///< whether edited groups may be discarded
    bool _finishAfterAsking = false;
    std::string _sentText; ///< what the status beside Send is about
    QString _sendStatus;
};

} // namespace veyra
