#pragma once

#include <QStringList>

#include <functional>

class QApplication;

namespace veyra {

class VeyraMainWindow;

/// Every operation with its arguments, for the help.
[[nodiscard]] QString operationsHelp();

/// Runs the operations of the command line in turn, and the pending events after each. An error is a line
/// on standard error that begins "=== ", and stops nothing; after an open that failed, the operations on
/// the current window are not done. `mainWindow` makes the window on its first call, which comes at the
/// latest when the list ends without "quit". The event loop is to run afterwards; it ends at once after
/// "quit". False when an operation failed.
[[nodiscard]] bool execute_ops(QApplication& app, const std::function<VeyraMainWindow*()>& mainWindow,
                               QStringList ops);

} // namespace veyra
