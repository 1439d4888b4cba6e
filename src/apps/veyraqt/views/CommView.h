#pragma once

#include "apps/veyraqt/views/CommForm.h"
#include "apps/veyraqt/views/VeyraView.h"
#include "apps/veyraqt/views/ZmodemProcess.h"
#include "core/control/MessageCompletion.h"

namespace veyra {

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
    /// Rewrites only those of the three pieces whose fields have changed, so that what the user edited in
    /// the others on the WMO page stays. True when it wrote any.
    bool completeMessage();
    void showMessageText();

    /// After every key. Saving waits for `finishEdit`.
    void edit();
    void finishEdit();
    void saveMessage();

    void send();
    void showSendStatus(const QString& status);

    CommForm _form;
    ZmodemProcess _transfer;
    MessageCompletion _written;
    std::optional<int> _writtenVersion; ///< of the message that holds `_written`
    bool _editing = false;
    std::string _sentText; ///< what the status beside Send is about
    QString _sendStatus;
};

} // namespace veyra
