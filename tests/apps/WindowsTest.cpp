// Every text of every window, at the size that the window opens with, shows whole: nothing is squeezed,
// scrolled or pushed off the screen. Each case runs once on each of the screens named in CMakeLists.txt.
#include "apps/batchveyra/BatchSummary.h"
#include "apps/batchveyra/BatchVeyra.h"
#include "apps/batchveyra/BatchVeyraConfigSet.h"
#include "apps/batchveyra/FileTableWidget.h"
#include "apps/veyraqt/mainwindow/VeyraMainWindow.h"
#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"
#include "db/SoundingDB.h"
#include "gui/configui/VeyraAdvConfigController.h"
#include "gui/configui/VeyraConfigMgt.h"
#include "gui/qtutil/FilePathDialog.h"
#include "gui/qtutil/InitVeyraFiles.h"
#include "gui/qtutil/UserSettings.h"
#include "gui/synoptic/DbUtils.h"
#include "gui/synoptic/SynopticWidget.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"
#include "support/gui/Harness.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QWindow>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

namespace veyra::test {
namespace {

using testing::IsEmpty;

/// Where a text is drawn and what it needs there. The place comes from the widget's real geometry and
/// style, the need from the font alone, so that no size hint of the widget can excuse it.
struct Text {
    QString text;
    QRect place; ///< in the widget's coordinates
    QSize need;
};

/// What the text's ink covers, from where it starts to be drawn, but for the last column of pixels, which
/// antialiasing may put beyond the letters' advance.
QSize textSize(const QWidget& widget, QString text)
{
    text.replace("&&", "\x01").remove('&').replace('\x01', '&');
    QSize size;
    const QFontMetrics metrics = widget.fontMetrics();
    const QStringList lines = text.split('\n');
    for (const QString& line : lines) {
        const QRect ink = metrics.boundingRect(line);
        size = {std::max(size.width(), ink.right()), size.height() + ink.height()};
    }
    // Lines follow each other at the font's line spacing, which a single line's ink, rounded out to
    // whole pixels, may exceed by one.
    if (lines.size() > 1)
        size.setHeight(metrics.boundingRect(QRect(), Qt::TextExpandTabs, text).height());
    return size;
}

/// With its icon beside the text.
QSize buttonTextSize(const QAbstractButton& button)
{
    QSize size = textSize(button, button.text());
    if (!button.icon().isNull())
        size.rwidth() += button.iconSize().width() + 4;
    return size;
}

QStyleOptionButton buttonOption(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    return option;
}

std::vector<Text> labelTexts(const QLabel& label)
{
    if (label.text().isEmpty())
        return {};
    const int margin = label.margin();
    QRect place = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label.indent() > 0)
        place.adjust(label.indent(), 0, 0, 0);
    if (Qt::mightBeRichText(label.text()) && label.textFormat() != Qt::PlainText) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(label.text());
        document.setTextWidth(label.wordWrap() ? place.width() : -1);
        const QSize need(label.wordWrap() ? 0 : static_cast<int>(document.idealWidth()),
                         static_cast<int>(document.size().height()));
        return {{document.toPlainText(), place, need}};
    }
    if (label.wordWrap()) {
        const QRect wrapped =
            label.fontMetrics().boundingRect(place, Qt::TextWordWrap | Qt::TextExpandTabs, label.text());
        return {{label.text(), place, {0, wrapped.height()}}};
    }
    return {{label.text(), place, textSize(label, label.text())}};
}

std::vector<Text> buttonTexts(const QAbstractButton& button)
{
    if (button.text().isEmpty())
        return {};
    const QStyleOptionButton option = buttonOption(button);
    const QStyle& style = *button.style();
    if (qobject_cast<const QCheckBox*>(&button))
        return {{button.text(), style.subElementRect(QStyle::SE_CheckBoxContents, &option, &button),
                 buttonTextSize(button)}};
    if (qobject_cast<const QRadioButton*>(&button))
        return {{button.text(), style.subElementRect(QStyle::SE_RadioButtonContents, &option, &button),
                 buttonTextSize(button)}};
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        QRect place = style.subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        if (push->menu())
            place.adjust(0, 0, -style.pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button), 0);
        return {{button.text(), place, buttonTextSize(button)}};
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return {};
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
        return {
            {button.text(), button.rect().adjusted(frame, frame, -frame, -frame), buttonTextSize(button)}};
    }
    return {};
}

std::vector<Text> groupBoxTexts(const QGroupBox& box)
{
    if (box.title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.textAlignment = box.alignment();
    // The style places the title at its full width; what the box cuts off cannot be seen.
    const QRect title =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    return {{box.title(), title & box.rect(), textSize(box, box.title())}};
}

std::vector<Text> tabTexts(const QTabBar& bar)
{
    std::vector<Text> texts;
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i))
            continue;
        const QSize need = textSize(bar, bar.tabText(i)) + QSize(space, 0);
        texts.push_back({bar.tabText(i), bar.tabRect(i) & bar.rect(), need});
    }
    return texts;
}

/// A column that the table scrolls to is still seen whole, so only the section's own width counts.
std::vector<Text> headingTexts(const QHeaderView& header)
{
    std::vector<Text> texts;
    if (header.orientation() != Qt::Horizontal || !header.model())
        return texts;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        QFont font = header.font();
        if (const QVariant own = header.model()->headerData(section, Qt::Horizontal, Qt::FontRole);
            own.isValid())
            font = own.value<QFont>();
        QSize need = QFontMetrics(font).size(0, text) + QSize(2 * margin, 0);
        if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
            need.rwidth() +=
                header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
        texts.push_back({text, {0, 0, header.sectionSize(section), header.height()}, {need.width(), 0}});
    }
    return texts;
}

/// A field must show whole: one cut at the bottom or the side hides a part of what is typed in it.
std::vector<Text> fieldTexts(const QWidget& field)
{
    // The line of a combo or spin box is a part of that box, which is checked itself.
    if (qobject_cast<const QComboBox*>(field.parentWidget()) ||
        qobject_cast<const QAbstractSpinBox*>(field.parentWidget()))
        return {};
    const auto* edit = qobject_cast<const QLineEdit*>(&field);
    return {
        {edit && !edit->text().isEmpty() ? edit->text() : field.objectName(), field.rect(), field.size()}};
}

bool isField(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget);
}

std::vector<Text> textsOf(const QWidget& widget)
{
    if (isField(widget))
        return fieldTexts(widget);
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return labelTexts(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return buttonTexts(*button);
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return groupBoxTexts(*box);
    if (const auto* bar = qobject_cast<const QTabBar*>(&widget))
        return tabTexts(*bar);
    if (const auto* header = qobject_cast<const QHeaderView*>(&widget))
        return headingTexts(*header);
    return {};
}

/// The part of the widget that is on screen, in its own coordinates: what its parents, a scroll area's
/// viewport among them, leave of it, and of that what lies on the screen.
QRect seenPart(const QWidget& widget)
{
    QRect part = widget.rect();
    QPoint origin; // of the widget, in the coordinates of `at`
    const QWidget* at = &widget;
    while (!at->isWindow()) {
        origin += at->pos();
        at = at->parentWidget();
        part &= at->rect().translated(-origin);
    }
    const QRect screen = at->screen()->availableGeometry();
    return part & screen.translated(-at->mapToGlobal(QPoint()) - origin);
}

/// The widget's names from the window down, so that a failure says where the text is.
QString pathOf(const QWidget& widget)
{
    QStringList names;
    for (const QWidget* at = &widget; at; at = at->parentWidget())
        if (!at->objectName().isEmpty() && !at->objectName().startsWith("qt_"))
            names.prepend(at->objectName());
    return names.join('/');
}

/// The texts of the window, as it shows now, that show less than whole.
std::set<QString> clippedTexts(const QWidget& window)
{
    std::set<QString> clipped;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &window)
            continue;
        const QRect seen = seenPart(*widget);
        for (const Text& each : textsOf(*widget)) {
            const QSize shown = (each.place & seen).size();
            if (shown.width() < each.need.width() || shown.height() < each.need.height())
                clipped.insert(QString("%1 \"%2\" needs %3 x %4, shows %5 x %6")
                                   .arg(pathOf(*widget), each.text)
                                   .arg(each.need.width())
                                   .arg(each.need.height())
                                   .arg(shown.width())
                                   .arg(shown.height()));
        }
    }
    return clipped;
}

/// Brings each page of each tab widget to the front in turn, and collects what is cut off on any.
std::set<QString> clippedOnAnyPage(QWidget& window)
{
    settle();
    std::set<QString> clipped = clippedTexts(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
            clipped.merge(clippedTexts(window));
        }
        tabs->setCurrentIndex(shown);
    }
    return clipped;
}

QString sizeOf(const QWidget& window)
{
    return QString("%1 x %2 on %3 x %4")
        .arg(window.width())
        .arg(window.height())
        .arg(window.screen()->size().width())
        .arg(window.screen()->size().height());
}

/// The window opens on the screen, and so does what it has opened.
void expectOnScreen(const QWidget& window)
{
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_LE(window.frameGeometry().width(), screen.width()) << sizeOf(window);
    EXPECT_LE(window.frameGeometry().height(), screen.height()) << sizeOf(window);
}

void expectWhole(QWidget& window)
{
    expectOnScreen(window);
    EXPECT_THAT(clippedOnAnyPage(window), IsEmpty()) << sizeOf(window);
}

/// What the window system says of the window now, which the widget may learn only at its next move.
QRect frameOf(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

/// Where the window lies with its frame, on which screen.
QString placeOf(const QWidget& window)
{
    const QRect frame = frameOf(window);
    const QRect screen = window.screen()->availableGeometry();
    return QString("%1 \"%2\" %3 x %4 at %5, %6 with its frame %7 x %8 at %9, %10 on %11 x %12")
        .arg(window.objectName(), window.windowTitle())
        .arg(window.width())
        .arg(window.height())
        .arg(window.geometry().x())
        .arg(window.geometry().y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(frame.x())
        .arg(frame.y())
        .arg(screen.width())
        .arg(screen.height());
}

/// A window manager on the test's screen, which frames the windows as a user's does. Not running where
/// none is installed.
class WindowManager {
public:
    WindowManager()
    {
        _pid = fork();
        if (_pid == 0) {
            if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            execlp("openbox", "openbox", static_cast<char*>(nullptr));
            _exit(127);
        }
        // It frames a window once it has started.
        QTest::qWait(1000);
        QWidget probe;
        probe.show();
        if (_pid < 0 || !waitForFrame(probe))
            stop();
    }
    ~WindowManager() { stop(); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    [[nodiscard]] bool running() const { return _pid > 0; }

    /// The frame comes some time after the window is shown, and the window manager may move it once more
    /// before the window has its place.
    static bool waitForFrame(const QWidget& window)
    {
        if (!QTest::qWaitFor([&] { return frameOf(window) != window.geometry(); }, 5000))
            return false;
        for (QRect last; last != frameOf(window);) {
            last = frameOf(window);
            QTest::qWait(200);
        }
        return true;
    }

private:
    void stop()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        _pid = -1;
    }

    pid_t _pid = -1;
};

/// Once the window manager has framed it, the window lies with its title bar and borders within what the
/// screen has for windows, so that the user can move it by its title.
void expectFramedOnScreen(const QWidget& window)
{
    ASSERT_TRUE(WindowManager::waitForFrame(window)) << placeOf(window);
    EXPECT_TRUE(window.screen()->availableGeometry().contains(frameOf(window))) << placeOf(window);
}

/// The editor as a user finds it after opening a drop; also as a window manager maximizes it.
class EditorWindows : public testing::TestWithParam<bool> {
protected:
    EditorWindows()
    {
        configure("SoundingDBPath", dir.file("soundings.sqlite"));
        configure("QCAutoSaveDir", dir.path() + "/");
        RegistryXML registry(configPath);
        VeyraConfigSet config(registry);
        (void)SoundingDBHelper::createDB(config);
        window = std::make_unique<VeyraMainWindow>(true);
        window->show();
        if (GetParam())
            window->setGeometry(window->screen()->availableGeometry());
        settle();
    }

    void openDrop()
    {
        window->processFile(dir.write("drop.txt", printKortu(drop({.noise = 1}))).c_str());
        settle();
    }

    void configure(std::string_view option, auto value) const
    {
        RegistryXML registry(configPath);
        ASSERT_TRUE(registry.useSet("operational-dropsonde"));
        VeyraConfigSet config(registry);
        ASSERT_TRUE(config.set(option, value)) << option;
        ASSERT_TRUE(config.save(false));
    }

    const InitVeyraFiles installer{editorSettingsName, false};
    const std::string configPath = UserSettings(editorSettingsName).configPath().toStdString();
    TempDir dir;
    std::unique_ptr<VeyraMainWindow> window;
    Dialogs dialogs;
};

TEST_P(EditorWindows, ShowEveryPageOfASoundingWhole)
{
    openDrop();
    ASSERT_EQ(child<QMdiArea>(*window).subWindowList().size(), 1);
    expectWhole(*window);

    // Read with its satellite counts as a second humidity channel, a drop adds the choice of channel to
    // the Main page, which is then at its fullest.
    std::string twoChannels = printCsv(drop({.noise = 1}));
    twoChannels.replace(twoChannels.find(",Sats\n"), 5, ",RH2");
    window->processFile(dir.write("channels.csv", twoChannels).c_str());
    settle();
    ASSERT_EQ(child<QMdiArea>(*window).subWindowList().size(), 2);
    ASSERT_NE(child<QMdiArea>(*window).activeSubWindow()->findChild<QWidget*>("rhChannels"), nullptr);
    expectWhole(*window);
}

TEST_P(EditorWindows, ShowTheSynopticMapWhole)
{
    trigger(*window, "Synoptic Map");
    settle();
    ASSERT_EQ(child<QMdiArea>(*window).subWindowList().size(), 1);
    expectWhole(*window);
}

TEST_P(EditorWindows, OpenTheOptionEditorAsLargeAsItsPagesNeed)
{
    openDrop();
    dialogs.handle<VeyraAdvConfigController>([](VeyraAdvConfigController& editor) {
        expectWhole(editor);
        editor.reject();
    });
    trigger(*window, "_actionOptions");
}

TEST_P(EditorWindows, OpenTheSetManagerWhole)
{
    dialogs.acknowledgeNotices();
    dialogs.handle<VeyraConfigMgt>([](VeyraConfigMgt& manager) {
        expectWhole(manager);
        manager.reject();
    });
    trigger(*window, "_actionConfiguration");
}

TEST_P(EditorWindows, ShowTheAboutBoxWholeInTheConfiguredText)
{
    RegistryXML registry(configPath);
    const int textSize = VeyraConfigSet(registry).intValue("TextSizePt");
    dialogs.handle<QMessageBox>([&](QMessageBox& box) {
        // A dialog has it from the start, as it has after the options editor's OK.
        EXPECT_EQ(child<QLabel>(box, "qt_msgbox_label").fontInfo().pointSize(), textSize);
        expectWhole(box);
        box.accept();
    });
    trigger(*window, "_actionAbout");
}

TEST_P(EditorWindows, AskForAMissingDatabaseWhole)
{
    RegistryXML registry(configPath);
    VeyraConfigSet config(registry);
    config.set("SoundingDBPath", dir.file("missing.sqlite"));
    // The prompt is a box of its own, which a window opened without dialogs would only log.
    window->disableDialogs(false);
    dialogs.acknowledgeNotices();
    const QString chosen = QString::fromStdString(dir.file("chosen.sqlite"));
    dialogs.handle<FilePathDialog>([&](FilePathDialog& dialog) {
        expectWhole(dialog);
        dialog.setFilePath(chosen);
        click(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_NE(SoundingDBHelper::getDB(window.get(), config), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, EditorWindows, testing::Values(false, true),
                         [](const auto& each) { return each.param ? "Maximized" : "AsOpened"; });

/// A user of the batch program, as installed, with folders and a sounding database of his own.
class BatchUser {
public:
    BatchUser()
    {
        RegistryXML registry(UserSettings(batchSettingsName).configPath().toStdString());
        EXPECT_TRUE(registry.useSet("operational-dropsonde"));
        BatchVeyraConfigSet config(registry);
        EXPECT_TRUE(config.set("BatchSaveDir", dir.path()));
        EXPECT_TRUE(config.set(
            "SoundingDBPath",
            SoundingDB(dir.file("soundings.sqlite"), SQLiteDB::readWrite | SQLiteDB::create).dbPath()));
        EXPECT_TRUE(config.save(false));
        textSize = config.intValue("TextSizePt");
    }

    const InitVeyraFiles installer{batchSettingsName, false};
    const TempDir dir;
    int textSize = 0; ///< as installed
};

/// The texts of the table's cells that do not show whole, wrapped as its items wrap them.
std::set<QString> clippedItems(const QTableWidget& table)
{
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    std::set<QString> clipped;
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* item = table.item(row, column);
            if (!item)
                continue;
            const QRect cell = table.visualItemRect(item).adjusted(margin, 0, -margin, 0);
            const QRect need = table.fontMetrics().boundingRect(cell, Qt::TextWordWrap, item->text());
            if (need.width() > cell.width() || need.height() > cell.height())
                clipped.insert(item->text());
        }
    return clipped;
}

/// The set manager's Edit of the active set, and OK in both, with nothing changed.
void editWithoutChanges(QWidget& window, Dialogs& dialogs)
{
    dialogs.acknowledgeNotices()
        .handle<VeyraConfigMgt>([](VeyraConfigMgt& manager) {
            click(manager, "_editActive1");
            click(manager, QDialogButtonBox::Ok);
        })
        .handle<VeyraAdvConfigController>(
            [](VeyraAdvConfigController& editor) { click(editor, QDialogButtonBox::Ok); });
    trigger(window, "QC Configuration");
    settle();
}

TEST(BatchWindow, HasTheConfiguredTextFromTheStartAndKeepsItsSizeWhenItIsConfirmed)
{
    const BatchUser user;
    BatchVeyra window;
    window.show();
    settle();
    const QSize started = window.size();
    const auto textSizeOf = [&](const char* name) {
        return child<QWidget>(window, name).fontInfo().pointSize();
    };
    EXPECT_EQ(textSizeOf("_removeAll"), user.textSize);
    EXPECT_EQ(textSizeOf("_fileNumberStatus"), user.textSize);
    expectOnScreen(window);
    // What the empty list says to do.
    EXPECT_THAT(clippedItems(child<FileTableWidget>(window)), IsEmpty());

    Dialogs dialogs;
    editWithoutChanges(window, dialogs);
    EXPECT_EQ(window.size(), started);
    EXPECT_EQ(textSizeOf("_removeAll"), user.textSize);
    expectWhole(window);
}

TEST(BatchWindow, ShowsEveryTextWhole)
{
    const BatchUser user;
    const TempDir& dir = user.dir;
    BatchVeyra window;
    window.show();
    expectWhole(window);

    Dialogs dialogs;
    dialogs.handle<BatchSummary>([](BatchSummary& summary) {
        expectWhole(summary);
        summary.reject();
    });
    trigger(window, "_actionSummary");

    // With a sounding in its list, whose dates need a column of their own.
    const std::string sounding = dir.write("drop.txt", printKortu(drop({.noise = 1})));
    click(window, "Synoptic Map Levels");
    child<FileTableWidget>(window).add({sounding});
    trigger(window, "Process");
    trigger(window, "_actionToggleSynoptic");
    auto& map = child<SynopticWidget>(window);
    ASSERT_TRUE(map.isVisible());
    ASSERT_EQ(child<QLabel>(map, "_soundingCount").text(), "(1/1)");
    expectWhole(map);
}

/// The windows as a window manager frames them, as users see them.
class FramedWindows : public testing::Test {
protected:
    void SetUp() override
    {
        if (!windowManager.running())
            GTEST_SKIP() << "no window manager: openbox is not installed";
    }

    /// Opens the set manager and its editor of the active set.
    void expectOptionDialogsFramedOnScreen(QWidget& window)
    {
        dialogs.acknowledgeNotices()
            .handle<VeyraConfigMgt>([](VeyraConfigMgt& manager) {
                expectFramedOnScreen(manager);
                click(manager, "_editActive1");
                manager.reject();
            })
            .handle<VeyraAdvConfigController>([](VeyraAdvConfigController& editor) {
                expectFramedOnScreen(editor);
                editor.reject();
            });
        trigger(window, "_actionConfiguration");
    }

    static void expectAboutBoxFramedOnScreen(QWidget& window)
    {
        // The box has only an OK button, which would make it a notice to `dialogs`.
        Dialogs about;
        about.handle<QMessageBox>([](QMessageBox& box) {
            expectFramedOnScreen(box);
            box.accept();
        });
        trigger(window, "_actionAbout");
    }

    WindowManager windowManager;
    Dialogs dialogs;
};

TEST_F(FramedWindows, TheBatchWindowAndItsDialogs)
{
    const BatchUser user;
    BatchVeyra window;
    window.show();
    expectFramedOnScreen(window);
    expectOptionDialogsFramedOnScreen(window);

    dialogs.handle<BatchSummary>([](BatchSummary& summary) {
        expectFramedOnScreen(summary);
        summary.reject();
    });
    trigger(window, "_actionSummary");
    expectAboutBoxFramedOnScreen(window);
}

TEST_F(FramedWindows, TheEditorsDialogs)
{
    const InitVeyraFiles installer{editorSettingsName, false};
    const TempDir dir;
    {
        RegistryXML registry(UserSettings(editorSettingsName).configPath().toStdString());
        VeyraConfigSet config(registry);
        ASSERT_TRUE(config.set("SoundingDBPath", dir.file("soundings.sqlite")));
        ASSERT_TRUE(config.set("QCAutoSaveDir", dir.path() + "/"));
        ASSERT_TRUE(config.save(false));
        (void)SoundingDBHelper::createDB(config);
    }
    VeyraMainWindow window(true);
    window.show();
    expectOptionDialogsFramedOnScreen(window);

    // The editor of a sounding window's own set.
    window.processFile(dir.write("drop.txt", printKortu(drop({.noise = 1}))).c_str());
    settle();
    dialogs.handle<VeyraAdvConfigController>([](VeyraAdvConfigController& editor) {
        expectFramedOnScreen(editor);
        editor.reject();
    });
    trigger(window, "_actionOptions");
    expectAboutBoxFramedOnScreen(window);
}

} // namespace
} // namespace veyra::test
