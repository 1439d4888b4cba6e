#pragma once

#include <QApplication>

namespace veyra {

/// The application object of VeyraQt and BatchVeyra. It puts the process into UTC, keeps the decimal
/// point whatever the user's locale, removes the unfinished products when a signal stops the program,
/// and sets the names, the version and the form of log lines.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    /// Sets the names and the version, as the application object does, for one of Qt's own.
    static void name();
};

} // namespace veyra
