#pragma once

#include "core/util/StatusAgent.h"

#include <QLabel>

namespace veyra {

/// Shows the progress of processing in a status bar. Processing runs in the GUI thread, so every message
/// also runs the pending events: any command, timer or closing can happen inside these calls.
class StatusAgentQLabel : public QLabel, public StatusAgent {
    Q_OBJECT

public:
    StatusAgentQLabel();

    void SetStatus(const std::string& text) override;
    /// Shows the text behind the status, in place of what was appended before.
    void AppendStatus(const std::string& text) override;

private:
    void display(const std::string& text);
};

} // namespace veyra
