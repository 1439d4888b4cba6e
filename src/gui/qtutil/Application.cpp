#include "gui/qtutil/Application.h"

#include "core/util/RevisionInfo.h"
#include "core/util/UnfinishedFile.h"
#include "core/util/UtcTime.h"

#include <QCommandLineParser>

#include <pthread.h>

#include <clocale>
#include <cstddef>
#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

/// Fontconfig, the print backend and, on X, the D-Bus connection keep their caches until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libcups\nleak:libdbus-1\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif

namespace veyra {

namespace {

/// Qt's offscreen platform never frees its screen, which is no leak of ours.
void watchForLeaks([[maybe_unused]] bool on)
{
#ifdef __SANITIZE_ADDRESS__
    on ? __lsan_enable() : __lsan_disable();
#endif
}

/// Qt's threads (the reader of the window system's events, the helpers that convert pictures) need little
/// stack, yet each would take 8 MiB of address space. Where little is left, one that cannot start leaves
/// Qt waiting for it for ever, where any other allocation would have failed.
void keepThreadStacksSmall()
{
    constexpr std::size_t enough = 1 << 20;
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return;
    std::size_t size = 0;
    if (pthread_attr_getstacksize(&attributes, &size) == 0 && size > enough &&
        pthread_attr_setstacksize(&attributes, enough) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

/// What must be settled before `QApplication` starts.
int& afterPreparingProcess(int& argc)
{
    keepThreadStacksSmall();
    setTimeZone("TZ=GMT0");
    UnfinishedFile::removeOnStopSignals();
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    watchForLeaks(false);
    return argc;
}

void nameTheProgram()
{
    QCoreApplication::setOrganizationName("Veyra");
    QCoreApplication::setApplicationName("Veyra");
    QCoreApplication::setApplicationVersion(QString::fromStdString(RevisionInfo::revision()));
}

/// Qt lists its own options only through an application object of the kind that takes them, which is made
/// here on a platform that needs no display.
[[noreturn]] void showEveryOption(char* program, const std::function<void(QCommandLineParser&)>& describe)
{
    char platform[] = "-platform";
    char minimal[] = "minimal";
    char helpAll[] = "--help-all";
    char* arguments[] = {program, platform, minimal, helpAll, nullptr};
    int count = 4;
    watchForLeaks(false);
    const QApplication application(count, arguments);
    nameTheProgram();
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);
    std::exit(EXIT_SUCCESS);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(afterPreparingProcess(argc), argv)
{
    watchForLeaks(true);
    // Qt has just adopted the user's locale, whose decimal comma would reach the libraries that we call.
    std::setlocale(LC_NUMERIC, "C");

    qSetMessagePattern("%{category}.%{type}: %{message}");
    nameTheProgram();
}

void Application::answerWithoutDisplay(int argc, char** argv,
                                       const std::function<void(QCommandLineParser&)>& describe)
{
    bool everyOption = false;
    {
        int count = argc;
        // Qt adopts the user's locale here too, which the C library keeps until the process ends.
        watchForLeaks(false);
        const QCoreApplication console(count, argv);
        watchForLeaks(true);
        nameTheProgram();
        QCommandLineParser parser;
        describe(parser);
        static_cast<void>(parser.parse(QCoreApplication::arguments()));
        if (parser.isSet("help"))
            parser.showHelp();
        if (parser.isSet("version"))
            parser.showVersion();
        everyOption = parser.isSet("help-all");
    }
    if (everyOption)
        showEveryOption(argv[0], describe);
}

} // namespace veyra
