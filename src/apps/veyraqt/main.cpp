#include "apps/veyraqt/mainwindow/Operations.h"
#include "apps/veyraqt/mainwindow/VeyraMainWindow.h"
#include "core/util/HeapPages.h"
#include "core/util/UtcTime.h"
#include "core/util/WholeLines.h"
#include "gui/qtutil/Application.h"
#include "gui/qtutil/Logging.h"
#include "gui/qtutil/MessageBoxes.h"

#include <QCommandLineParser>

#include <iostream>
#include <memory>
#include <new>

namespace {

using namespace veyra;

const QCommandLineOption noDialogs("no-dialogs", "Do not show any dialogs.");

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription("Veyra: the editor for the quality control of atmospheric soundings");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(noDialogs);
    parser.addPositionalArgument("cmd_or_arg", operationsHelp(), "[cmd [arg] ...]");
    // An operation's value may begin with "-", as a negative number does.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

} // namespace

int main(int argc, char** argv)
try {
    mapLargeBlocksApart();
    writeWholeLines();
    if (const std::string problem = pinnedProcessingTimeProblem(); !problem.empty()) {
        std::cerr << problem << '\n';
        return 1;
    }
    Application::answerWithoutDisplay(argc, argv, describeCommandLine);
    Application application(argc, argv);
    qCInfo(mainlog) << "Veyra info console logging enabled.";
    qCDebug(mainlog) << "Veyra debug console logging enabled.";

    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(application);
    // Before the first operation: one may install the per-user files before there is a window, and a box
    // that nobody is there to close would hold the script for ever.
    setMessageBoxesShown(!parser.isSet(noDialogs));

    // Not made at once: the first operations may prepare the files that it starts from.
    std::unique_ptr<VeyraMainWindow> window;
    const auto mainWindow = [&] {
        if (!window) {
            qCDebug(mainlog) << "creating main window.";
            window = std::make_unique<VeyraMainWindow>(parser.isSet(noDialogs));
            QObject::connect(window.get(), &VeyraMainWindow::finished, &QCoreApplication::quit);
            window->show();
            window->raise();
            QCoreApplication::processEvents();
        }
        return window.get();
    };

    const bool succeeded = execute_ops(application, mainWindow, parser.positionalArguments());
    QApplication::exec();
    return succeeded ? 0 : 1;
} catch (const std::bad_alloc&) {
    // Where a scripted operation ran out, its line has named it.
    std::cerr << "*** Error: there is not memory enough for VeyraQt to run\n";
    return 1;
}
