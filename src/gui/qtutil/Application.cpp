#include "gui/qtutil/Application.h"

#include "core/util/RevisionInfo.h"
#include "core/util/UnfinishedFile.h"
#include "core/util/UtcTime.h"

#include <clocale>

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

/// What must be settled before `QApplication` starts.
int& afterPreparingProcess(int& argc)
{
    setTimeZone("TZ=GMT0");
    UnfinishedFile::removeOnStopSignals();
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    watchForLeaks(false);
    return argc;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(afterPreparingProcess(argc), argv)
{
    watchForLeaks(true);
    // Qt has just adopted the user's locale, whose decimal comma would reach the libraries that we call.
    std::setlocale(LC_NUMERIC, "C");

    qSetMessagePattern("%{category}.%{type}: %{message}");
    setOrganizationName("Veyra");
    setApplicationName("Veyra");
    setApplicationVersion(QString::fromStdString(RevisionInfo::revision()));
}

} // namespace veyra
