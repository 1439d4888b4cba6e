#include "gui/qtutil/StatusAgentQLabel.h"

#include <QCoreApplication>

namespace veyra {

StatusAgentQLabel::StatusAgentQLabel()
{
    setTextFormat(Qt::PlainText);
}

void StatusAgentQLabel::SetStatus(const std::string& text)
{
    _status = text;
    display(_status);
}

void StatusAgentQLabel::AppendStatus(const std::string& text)
{
    _appended = text;
    display(_status + _appended);
}

void StatusAgentQLabel::display(const std::string& text)
{
    setText(QString::fromStdString(text));
    // The second pass handles what the first one posted, the repaint among it.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace veyra
