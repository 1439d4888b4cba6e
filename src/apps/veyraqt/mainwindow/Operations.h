#pragma once

#include <QStringList>

#include <functional>
#include <vector>

class QApplication;

namespace veyra {

class VeyraMainWindow;

/// Every operation with its arguments, for the help.
[[nodiscard]] QString operationsHelp();

/// Runs the operations of the command line in turn, and the pending events after each. An operation that
/// fails, also one whose sounding could not be stored or whose products could not be written, writes one
/// line "=== <operation> <arguments>: <fault>" on standard error, and stops nothing; after an open that
/// failed, the operations on the current window are not done. `mainWindow` makes the window on its first
/// call, which comes at the latest when the list ends without "quit". The event loop is to run afterwards; it
/// ends at once after "quit". False when an operation failed.
[[nodiscard]] bool execute_ops(QApplication& app, const std::function<VeyraMainWindow*()>& mainWindow,
                               QStringList ops);

/// An operation that a script may name, and the number of arguments that follow the name.
struct OperationSyntax {
    const char* name;
    int argumentCount;
};

/// Every operation, in the order in which a name is tried against them.
[[nodiscard]] std::vector<OperationSyntax> scriptedOperations();

} // namespace veyra
