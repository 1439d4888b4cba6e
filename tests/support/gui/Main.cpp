#include "gui/qtutil/Application.h"
#include "support/TempDir.h"
#include "support/gui/Dialogs.h"
#include "support/gui/XServer.h"

#include <QSettings>

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

namespace veyra::test {

namespace {

// Not on the stack, so that they are removed also when a death test calls exit().
std::optional<TempDir> home;
std::optional<TempDir> runtimeDir;
std::optional<XServer> xServer;

void moveToFreshHome()
{
    home.emplace();
    setenv("HOME", home->path().c_str(), 1);
    // Qt looks for its settings directory only once.
    for (const QSettings::Format format : {QSettings::IniFormat, QSettings::NativeFormat})
        QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(home->file(".config")));
}

class Isolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        moveToFreshHome();
        _unexpectedDialogs.emplace();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _unexpectedDialogs.reset();
        qApp->setStyleSheet({});
    }

    std::optional<Dialogs> _unexpectedDialogs;
};

QtMessageHandler printMessage = nullptr;

void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.startsWith("This plugin does not support"))
        printMessage(type, context, text);
}

} // namespace

} // namespace veyra::test

int main(int argc, char** argv)
{
    using namespace veyra::test;

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleMock(&argc, argv);

    // A test that names a screen size gets a screen of that size; the others need none.
    const char* screenSize = getenv("VEYRA_TEST_SCREEN");
    if (screenSize && !GTEST_FLAG_GET(list_tests)) {
        setenv("DISPLAY", xServer.emplace(screenSize).display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The windows draw without OpenGL, whose driver would outlive the process's leak check.
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    setenv("XDG_RUNTIME_DIR", runtimeDir.emplace().path().c_str(), 1);
    std::filesystem::permissions(runtimeDir->path(), std::filesystem::perms::owner_all);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORMTHEME",
                             "QT_STYLE_OVERRIDE", "QT_LOGGING_RULES"})
        unsetenv(name);
    moveToFreshHome();

    printMessage = qInstallMessageHandler(dropPlatformNoise);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const veyra::Application application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
    return RUN_ALL_TESTS();
}
