#pragma once

#include <QStringList>

namespace veyra::test {

/// Collects Qt's log messages while it lives, in place of printing them. Only one may exist at a time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Each is the category, ": " and the text. Qt's own messages, which have no category, are left out.
    [[nodiscard]] const QStringList& lines() const { return _lines; }

private:
    static void receive(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QStringList _lines;
    QtMessageHandler _previous;
};

} // namespace veyra::test
