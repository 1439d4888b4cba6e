#include "support/gui/LogCapture.h"

namespace veyra::test {

namespace {

LogCapture* current = nullptr;

} // namespace

LogCapture::LogCapture() : _previous(qInstallMessageHandler(receive))
{
    current = this;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(_previous);
    current = nullptr;
}

void LogCapture::receive(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QString category = context.category;
    if (category.startsWith("veyra"))
        current->_lines << category + ": " + text;
    else
        current->_previous(type, context, text);
}

} // namespace veyra::test
