#pragma once

#include <QApplication>

#include <functional>

class QCommandLineParser;

namespace veyra {

/// The application object of VeyraQt and BatchVeyra. It puts the process into UTC, keeps the decimal
/// point whatever the user's locale, removes the unfinished products when a signal stops the program,
/// and sets the names, the version and the form of log lines.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    /// Answers --help, --help-all and --version of the command line that `describe` sets up, and ends the
    /// program, before the window system is reached, since they need no display. Returns otherwise, leaving
    /// every other option and fault to the parse of the application object's command line.
    static void answerWithoutDisplay(int argc, char** argv,
                                     const std::function<void(QCommandLineParser&)>& describe);
};

} // namespace veyra
