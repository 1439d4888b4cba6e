#include "apps/veyraqt/mainwindow/Operations.h"

#include "apps/veyraqt/mainwindow/VeyraMainWindow.h"
#include "apps/veyraqt/mainwindow/VeyraViewController.h"
#include "apps/veyraqt/views/SkewTView.h"
#include "core/util/Numbers.h"
#include "gui/qtutil/ConfigStatus.h"
#include "gui/qtutil/FileManager.h"
#include "gui/qtutil/InitVeyraFiles.h"
#include "gui/qtutil/Logging.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/UserSettings.h"
#include "gui/synoptic/DbUtils.h"

#include <QApplication>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>

namespace veyra {

namespace {

/// Said when the operation needs a sounding window and none is active.
constexpr char noActiveView[] = "no active view!";

/// Why the configuration file cannot be used; empty when it can.
QString configurationProblem(const QString& path)
{
    const std::string problem = RegistryXML::problemOf(path.toStdString());
    return problem.empty()
               ? QString()
               : "the configuration file " + path + " cannot be used: " + QString::fromStdString(problem);
}

/// Writes the error lines, and remembers that there was one. Each is one line, whatever the lines of the
/// text that a box would show.
class Reporter {
public:
    void operator()(const QString& error)
    {
        std::cerr << "=== " + error.simplified().toStdString() + '\n';
        _failed = true;
    }

    [[nodiscard]] bool failed() const { return _failed; }

private:
    bool _failed = false;
};

/// The options that "set" changes. They reach the windows only through "saveconfig" and veyra.xml.
class VeyraConfigXML {
public:
    static void install() { InitVeyraFiles(editorSettingsName, false); }

    /// False when the file cannot be used; `problem` says why.
    bool load()
    {
        _set.reset();
        _registry.emplace(UserSettings(editorSettingsName).configPath().toStdString());
        if (_registry->status() == 0)
            _set.emplace(*_registry);
        return _set.has_value();
    }

    /// Null when the file cannot be used.
    [[nodiscard]] VeyraConfigSet* configSet()
    {
        if (!_set)
            load();
        return _set ? &*_set : nullptr;
    }

    [[nodiscard]] QString path() const { return QString::fromStdString(_registry->path()); }
    [[nodiscard]] QString problem() const
    {
        return "the configuration file " + path() +
               " cannot be used: " + QString::fromStdString(_registry->problem());
    }

private:
    std::optional<RegistryXML> _registry;
    std::optional<VeyraConfigSet> _set;
};

class Script : public QObject {
public:
    Script(std::function<VeyraMainWindow*()> mainWindow, QStringList ops)
        : _makeWindow(std::move(mainWindow)), _ops(std::move(ops))
    {
        // The program ends there, so this is the line of the operation that was running.
        FileManager::tellFatalFailuresTo([this](const QString& text) { fail(text); });
    }
    ~Script() override { FileManager::tellFatalFailuresTo({}); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    /// False when the program is to end.
    [[nodiscard]] bool run();
    [[nodiscard]] bool failed() const { return _report.failed(); }

    struct Operation {
        const char* name;
        int argumentCount;
        const char* arguments; ///< their names, for the help
        bool emptyArgument;    ///< whether an argument may be the empty text
        void (Script::*run)();
    };
    /// In the order in which they are tried.
    static const Operation operations[];

private:
    /// Takes the next operation and its arguments off the list. Null, and reported, when it is unknown or
    /// they are missing.
    [[nodiscard]] const Operation* pop_op();
    /// Nothing, and reported, when the argument is no integer.
    [[nodiscard]] std::optional<int> integerArgument();
    [[nodiscard]] std::optional<int> millisecondsArgument();
    VeyraMainWindow& window();
    /// The window ends the program on a veyra.xml that it cannot start on, which the script is to say.
    void checkStartingConfiguration();
    /// Reports the fault of the running operation, which the line names with its arguments.
    void fail(const QString& fault);
    /// Null, and reported, when the file cannot be used.
    [[nodiscard]] ConfigSet* configSet();
    /// Says why the operations' configuration cannot be used.
    void configFailed();
    void openFailed(const QString& path, const QString& reason);
    /// After an open that failed, the current window is that of another file. Reported.
    [[nodiscard]] bool afterFailedOpen();
    void processEvents();
    /// Reports the operation that ran out of memory, and ends the program with status 1.
    [[noreturn]] void outOfMemory();

    void settingsPath();
    void xmlDir();
    void alarm();
    void createDatabase();
    void quit();
    void open();
    void view();
    void save();
    void autoSave();
    void recompute();
    void veyraXmlPath();
    void loadConfig();
    void set();
    void initConfig();
    void saveConfig();
    void sleep();
    void pause();
    void mainWindow();

    std::function<VeyraMainWindow*()> _makeWindow;
    VeyraMainWindow* _window = nullptr;
    Reporter _report;
    VeyraConfigXML _config;
    QStringList _ops;
    QString _name;          ///< of the running operation
    QStringList _arguments; ///< likewise
    int _sleep = 0;         ///< ms, after this operation
    int _pause = 0;         ///< ms, after every operation
    QString _failedOpen;    ///< the file of the last open, when it failed
    QString _configProblemTold;
    bool _quitting = false;
    bool _makingWindow = false;
    /// Given back when the memory has run out, so that there is enough to say so.
    std::unique_ptr<char[]> _reserve = std::make_unique<char[]>(256 * 1024);
};

// clang-format off
const Script::Operation Script::operations[] = {
    // name            arguments: count, names, may be empty  runs
    {"settingspath",   1, "DIR",           false,  &Script::settingsPath},
    {"xmldir",         1, "DIR",           false,  &Script::xmlDir},
    {"alarm",          1, "SECONDS",       false,  &Script::alarm},
    {"createdatabase", 0, "",              false,  &Script::createDatabase},
    {"quit",           0, "",              false,  &Script::quit},
    {"open",           1, "FILE",          false,  &Script::open},
    {"view",           1, "PAGE",          false,  &Script::view},
    {"save",           1, "PICTURE",       false,  &Script::save},
    {"autosave",       0, "",              false,  &Script::autoSave},
    {"recompute",      0, "",              false,  &Script::recompute},
    {"veyraxmlpath",   1, "FILE",          false,  &Script::veyraXmlPath},
    {"loadconfig",     0, "",              false,  &Script::loadConfig},
    {"set",            2, "OPTION VALUE",  true,   &Script::set},
    {"initconfig",     0, "",              false,  &Script::initConfig},
    {"saveconfig",     0, "",              false,  &Script::saveConfig},
    {"sleep",          1, "MS",            false,  &Script::sleep},
    {"pause",          1, "MS",            false,  &Script::pause},
    {"mainwindow",     0, "",              false,  &Script::mainWindow},
};
// clang-format on

bool Script::run()
{
    qCDebug(mainlog) << "executing ops: " << _ops;
    try {
        while (!_ops.isEmpty() && !_quitting) {
            _sleep = 0;
            if (const Operation* operation = pop_op())
                (this->*operation->run)();
            if (!_quitting)
                processEvents();
        }
        if (!_quitting) {
            // As if the script ended with it.
            _name = "mainwindow";
            _arguments.clear();
            window();
        }
    } catch (const std::bad_alloc&) {
        outOfMemory();
    }
    return !_quitting;
}

void Script::outOfMemory()
{
    _reserve.reset();
    fail(QString(_makingWindow ? "the main window cannot be made: there is not memory enough for it"
                               : "there is not memory enough for VeyraQt to do it") +
         (_ops.isEmpty() ? "" : "; the operations after it are not done"));
    // The exception may have gone through Qt's handling of events, which cannot go on after it. The program
    // ends here, as it does when veyra.xml cannot be used.
    std::exit(EXIT_FAILURE);
}

const Script::Operation* Script::pop_op()
{
    _name = _ops.takeFirst();
    const auto* operation =
        std::ranges::find_if(operations, [this](const Operation& known) { return _name == known.name; });
    _arguments.clear();
    if (operation == std::end(operations)) {
        fail("unknown operation");
        return nullptr;
    }

    while (_arguments.size() < operation->argumentCount && !_ops.isEmpty())
        _arguments << _ops.takeFirst();
    const QStringList names = QString(operation->arguments).split(' ');
    if (_arguments.size() < operation->argumentCount) {
        fail(names.mid(_arguments.size()).join(" and ") +
             (names.size() - _arguments.size() > 1 ? " are" : " is") + " missing");
        return nullptr;
    }
    // An empty name would stand for no file, or for any page.
    if (const auto empty = std::ranges::find(_arguments, QString());
        !operation->emptyArgument && empty != _arguments.end()) {
        fail(names[static_cast<int>(empty - _arguments.begin())] + " is empty");
        return nullptr;
    }
    return operation;
}

std::optional<int> Script::integerArgument()
{
    bool valid = false;
    const int number = _arguments[0].toInt(&valid);
    if (valid)
        return number;
    fail("not a whole number");
    return std::nullopt;
}

std::optional<int> Script::millisecondsArgument()
{
    const std::optional<int> number = integerArgument();
    if (!number || *number >= 0)
        return number;
    fail("a time in milliseconds cannot be negative");
    return 0;
}

VeyraMainWindow& Script::window()
{
    if (!_window) {
        _makingWindow = true;
        checkStartingConfiguration();
        _window = _makeWindow();
        _makingWindow = false;
        // The main event loop has not begun, and would never hear of it.
        connect(_window, &VeyraMainWindow::finished, this, &Script::quit);
        connect(_window, &VeyraMainWindow::openFailed, this, &Script::openFailed);
        connect(_window, &VeyraMainWindow::processingFailed, this, &Script::fail);
    }
    return *_window;
}

void Script::checkStartingConfiguration()
{
    InitVeyraFiles(editorSettingsName, messageBoxesShown());
    const QString path = UserSettings(editorSettingsName).configPath();
    const QString problem = configurationProblem(path);
    if (problem.isEmpty())
        return;
    if (messageBoxesShown())
        showCritical(nullptr, "VEYRA", configFileProblem(path));
    fail(problem);
    std::exit(EXIT_FAILURE);
}

void Script::fail(const QString& fault)
{
    _report((QStringList(_name) + _arguments).join(' ') + ": " + fault);
}

ConfigSet* Script::configSet()
{
    ConfigSet* config = _config.configSet();
    if (!config)
        configFailed();
    return config;
}

void Script::openFailed(const QString& path, const QString& reason)
{
    _failedOpen = path;
    fail(reason);
}

bool Script::afterFailedOpen()
{
    if (_failedOpen.isEmpty())
        return false;
    fail("not done, because open " + _failedOpen + " failed");
    return true;
}

void Script::processEvents()
{
    const int total = clampedInt(static_cast<double>(_sleep) + _pause);
    qCDebug(mainlog) << "processing events for " << total << " ms";
    QCoreApplication::processEvents();
    if (total == 0 || _quitting)
        return;
    QEventLoop loop;
    QTimer::singleShot(total, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void Script::settingsPath()
{
    qCDebug(mainlog) << "QSettings::setPath(): " << _arguments[0];
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _arguments[0]);
}

void Script::xmlDir()
{
    UserSettings(editorSettingsName).setXmlDir(_arguments[0]);
}

void Script::alarm()
{
    const std::optional<int> seconds = integerArgument();
    if (!seconds)
        return;
    if (*seconds < 0)
        return fail("a time in seconds cannot be negative");
    qCDebug(mainlog) << "setting alarm: " << *seconds << " secs";
    ::alarm(*seconds);
}

void Script::createDatabase()
{
    qCDebug(mainlog) << "creating database";
    try {
        if (const ConfigSet* config = configSet())
            SoundingDBHelper::createDB(*config);
    } catch (const std::runtime_error& error) {
        fail(error.what());
    }
}

void Script::configFailed()
{
    _configProblemTold = _config.problem();
    fail(_configProblemTold);
}

void Script::quit()
{
    qCDebug(mainlog) << "quitting...";
    _quitting = true;
    // A window would not have started on it, so a script without one must not pass over it either.
    if (!_window && QFileInfo::exists(UserSettings(editorSettingsName).configPath()) && !_config.load() &&
        _config.problem() != _configProblemTold)
        configFailed();
}

void Script::open()
{
    _failedOpen.clear();
    window().processFile(_arguments[0]);
}

void Script::view()
{
    if (afterFailedOpen())
        return;
    VeyraViewController* active = window().activeVeyraView();
    if (!active)
        return fail(noActiveView);
    if (const QStringList pages = active->pageNames(); !active->activateView(_arguments[0]))
        fail("no page has it in its name; the pages are " + pages.join(", "));
}

void Script::save()
{
    const QString file = _arguments[0];
    if (afterFailedOpen())
        return;
    const VeyraViewController* active = window().activeVeyraView();
    auto* page = active ? qobject_cast<SkewTView*>(active->activeView()) : nullptr;
    if (!page || file.isEmpty())
        return fail("no view or not a skew-t");

    qCDebug(mainlog) << "saving skew-t: " << file;
    // Said here alone, and with the reason.
    SaveReport report;
    page->gatherSaveFailures(&report);
    const bool written = page->saveWithFilename(file);
    page->gatherSaveFailures(nullptr);
    if (!report.failures.empty())
        fail(failedSavesMessage(report.failures));
    else if (!written)
        fail("could not be written: the name ends in none of .png, .jpeg and .svg");
}

void Script::autoSave()
{
    if (afterFailedOpen())
        return;
    VeyraViewController* active = window().activeVeyraView();
    if (!active)
        return fail(noActiveView);
    qCDebug(mainlog) << "autosaving current view.";
    active->autoSave();
}

void Script::recompute()
{
    if (afterFailedOpen())
        return;
    if (!window().activeVeyraView())
        return fail(noActiveView);
    window().recompute();
}

void Script::veyraXmlPath()
{
    const QString path = _arguments[0];
    qCDebug(mainlog) << "setting veyra.xml path: " << path;
    VeyraMainWindow& main = window();
    // The window would go on with the options that it read before, as if they were that file's.
    if (const QString problem = configurationProblem(path); !problem.isEmpty())
        return fail(problem + "; the window keeps " + main.getVeyraXMLPath());
    main.setVeyraXMLPath(path);
}

void Script::loadConfig()
{
    VeyraConfigXML::install();
    if (!_config.load())
        configFailed();
}

void Script::set()
{
    const QString name = _arguments[0];
    const QString value = _arguments[1];
    ConfigSet* config = configSet();
    if (!config)
        return;

    qCDebug(mainlog) << "setting config item:" << name << "to" << value;
    // What "set" changes reaches the windows only through the file.
    if (const ConfigItem* item = config->find(name.toStdString()); item && !item->isRegistryBound())
        return fail(name + " is not kept in the configuration file, so a script cannot give it; the Comm "
                           "page gives it to each sounding");
    if (const std::string refusal = config->setFromText(name.toStdString(), value.toStdString());
        !refusal.empty())
        fail(QString::fromStdString(refusal) + " (in set " + QString::fromStdString(config->getSetName()) +
             " of " + _config.path() + ")");
}

void Script::initConfig()
{
    const QString path = window().getVeyraXMLPath();
    if (!window().initConfigSet())
        fail(configurationProblem(path));
}

void Script::saveConfig()
{
    if (ConfigSet* config = configSet(); config && !config->save(false))
        fail("the configuration file " + _config.path() + " could not be written");
}

void Script::sleep()
{
    _sleep = millisecondsArgument().value_or(0);
}

void Script::pause()
{
    _pause = millisecondsArgument().value_or(_pause);
}

void Script::mainWindow()
{
    window();
}

} // namespace

QString operationsHelp()
{
    QStringList syntax;
    for (const Script::Operation& operation : Script::operations)
        syntax << QString(operation.name) + (operation.argumentCount > 0 ? " " : "") + operation.arguments;
    return "Operations, done in turn: " + syntax.join(", ");
}

std::vector<OperationSyntax> scriptedOperations()
{
    std::vector<OperationSyntax> all;
    for (const Script::Operation& operation : Script::operations)
        all.push_back({operation.name, operation.argumentCount});
    return all;
}

bool execute_ops(QApplication& app, const std::function<VeyraMainWindow*()>& mainWindow, QStringList ops)
{
    Script script(mainWindow, std::move(ops));
    if (!script.run())
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return !script.failed();
}

} // namespace veyra
