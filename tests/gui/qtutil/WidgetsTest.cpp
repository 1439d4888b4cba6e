#include "db/SoundingDB.h"
#include "gui/qtutil/AboutMsgBox.h"
#include "gui/qtutil/ChoicesButton.h"
#include "gui/qtutil/FilePathDialog.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/StatusAgentQLabel.h"
#include "gui/qtutil/TextStyleSheet.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

namespace veyra::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(StatusLabel, AppendsToTheLastStatusAndRunsEvents)
{
    StatusAgentQLabel label;
    bool ran = false;
    QTimer::singleShot(0, &label, [&] { ran = true; });
    label.SetStatus("Reading");
    EXPECT_TRUE(ran);

    label.AppendStatus("...");
    label.AppendStatus(" done");
    EXPECT_EQ(label.text(), "Reading done");
    label.SetStatus("Saving");
    EXPECT_EQ(label.text(), "Saving");
}

TEST(MessageBoxes, ShowMarkupLiterallyAndReturnTheAnswer)
{
    const QString text = "<h1>a</h1> &amp;\n  b";
    Dialogs dialogs;
    dialogs.press().press(QMessageBox::Yes).cancel();
    showCritical(nullptr, "ERROR", text);
    EXPECT_EQ(dialogs.last().text, text);
    EXPECT_EQ(dialogs.last().icon, QMessageBox::Critical);

    const auto buttons = QMessageBox::Yes | QMessageBox::Cancel;
    EXPECT_EQ(showMessage(nullptr, QMessageBox::Question, "", "?", buttons), QMessageBox::Yes);
    EXPECT_EQ(showMessage(nullptr, QMessageBox::Question, "", "?", buttons), QMessageBox::Cancel);

    EXPECT_EQ(QTextDocumentFragment::fromHtml(plainToolTip(text)).toPlainText(), text);
}

TEST(MessageBoxes, SurviveTheDeletionOfTheirParent)
{
    auto* parent = new QWidget;
    Dialogs dialogs;
    dialogs.handle([&](QDialog&) { delete parent; });
    EXPECT_EQ(showMessage(parent, QMessageBox::Warning, "", "text"), QMessageBox::NoButton);
}

/// Boxes off for one test, whatever it ends with.
struct BoxesOff {
    BoxesOff() { setMessageBoxesShown(false); }
    ~BoxesOff() { setMessageBoxesShown(true); }
};

TEST(MessageBoxes, WhileOffTheyGoToTheLogAndGiveTheAnswerOfClosingThem)
{
    using enum QMessageBox::StandardButton;
    const struct {
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {Ok, NoButton, Ok},
        {Ok | Cancel, Ok, Cancel},
        {Yes | No, Yes, No},
        {Yes | No | NoToAll, NoButton, No},
        {Retry | Ignore, Ignore, Ignore},
    };
    const BoxesOff off;
    for (const auto& [buttons, defaultButton, answer] : cases) {
        const LogCapture log;
        EXPECT_EQ(showMessage(nullptr, QMessageBox::Warning, "Title", "the\ntext", buttons, defaultButton),
                  answer);
        EXPECT_THAT(log.lines(), ElementsAre("veyra.util: Title: the\ntext")) << answer;
    }
    const LogCapture log;
    EXPECT_EQ(askWithoutDefault(nullptr, QMessageBox::Warning, "", "?", Yes | No), No);
    showCritical(nullptr, "Failed", "why");
    EXPECT_THAT(log.lines(), ElementsAre("veyra.util: ?", "veyra.util: Failed: why"));
}

/// Enter, where the user's key would go.
void pressEnter(QMessageBox& box)
{
    QWidget* focus = box.focusWidget();
    QTest::keyClick(focus ? focus : &box, Qt::Key_Return);
}

TEST(MessageBoxes, EnterAnswersNoQuestionWithoutDefault)
{
    const auto buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll;
    Dialogs dialogs;
    dialogs.handle<QMessageBox>([](QMessageBox& box) {
        pressEnter(box);
        EXPECT_TRUE(box.isVisible());
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(askWithoutDefault(nullptr, QMessageBox::Warning, "", "Save?", buttons), QMessageBox::No);

    // Where Qt chooses, Enter takes the first button.
    dialogs.handle<QMessageBox>([](QMessageBox& box) { pressEnter(box); });
    EXPECT_EQ(showMessage(nullptr, QMessageBox::Warning, "", "Save?", buttons), QMessageBox::Yes);
}

TEST(TextStyleSheet, KeepsTheFamilyOneQuotedValue)
{
    EXPECT_EQ(textStyleSheet(9, "DejaVu Sans"), R"(* {font-size:9pt; font-family:"DejaVu Sans";})");
    EXPECT_EQ(textStyleSheet(12, R"(%1"; color:red\)"),
              R"(* {font-size:12pt; font-family:"%1; color:red";})");
}

TEST(AboutBox, ShowsVersionsAndPathsAsTheyAre)
{
    const TempDir dir;
    const SoundingDB db(dir.file("<h1>%9&amp;.sqlite"), SQLiteDB::readWrite | SQLiteDB::create);
    Dialogs dialogs;
    dialogs.handle<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.iconPixmap().width(), 100);
        box.accept();
    });
    AboutMsgBox(nullptr, ":/veyra_icons/veyra.png", &db, nullptr);

    const std::string text = dialogs.last().text.toStdString();
    EXPECT_THAT(text, HasSubstr("Veyra Config Version: 2.15\nSounding Database: " + db.dbPath() + "\n"));
    EXPECT_THAT(text, testing::ContainsRegex("Geo Database: ?\nSpatiaLiteDB: SQLite version: 3"));
}

TEST(Pictures, AllLoadAndShowSomething)
{
    int count = 0;
    for (const char* folder : {":/veyra_icons", ":/Images"})
        for (QDirIterator files(folder); files.hasNext(); ++count) {
            const QImage picture(files.next());
            ASSERT_FALSE(picture.isNull()) << files.filePath();
            QImage blank = picture;
            blank.fill(picture.pixelColor(0, 0));
            EXPECT_NE(picture, blank) << files.filePath();
        }
    EXPECT_GT(count, 0);
}

TEST(FilePathDialog, BrowsesForADatabaseFromTheHomeDirectory)
{
    FilePathDialog dialog("Locate", "memo", false, nullptr);
    dialog.setSubTitle("Browse for it");
    dialog.setFilePath("/typed");
    Dialogs dialogs;

    dialogs.cancel();
    click(dialog, "Browse...");
    EXPECT_EQ(dialog.getFilePath(), "/typed");
    EXPECT_EQ(dialogs.last().title, "Browse for it");
    EXPECT_EQ(dialogs.last().text, QDir::homePath());
    EXPECT_THAT(dialogs.last().filters, ElementsAre("SQLite Database (*.sqlite)", "All Files (*.*)"));

    dialogs.chooseFile("new.sqlite");
    click(dialog, "Browse...");
    EXPECT_EQ(dialog.getFilePath(), QDir::home().filePath("new.sqlite"));
}

TEST(FilePathDialog, ChoosesADirectoryAndCanOfferCancel)
{
    FilePathDialog dialog("Folder", "memo", true, nullptr);
    dialog.showCancel(true);
    dialog.setPixmap(QPixmap(":/Images/World.png"), 64, 20);
    EXPECT_EQ(child<QLabel>(dialog, "_imageLabel").pixmap(Qt::ReturnByValue).size(), QSize(64, 20));

    Dialogs dialogs;
    dialogs.handle([](QDialog& shown) {
        click(shown, "Browse...");
        click(shown, QDialogButtonBox::Cancel);
    });
    dialogs.handle<QFileDialog>([](QFileDialog& chooser) {
        EXPECT_TRUE(chooser.testOption(QFileDialog::ShowDirsOnly));
        click(chooser, "OK");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.getFilePath(), QDir::homePath());
}

TEST(ChoicesButton, ReportsEveryChangeAndNoOther)
{
    int tag = 0;
    ChoicesButton choices("Traces", {{"a", true}, {"b", false, &tag}, {"c", true}});
    const auto checks = [&] {
        std::string marks;
        for (const ChoicesButton::Choice_t& choice : choices.status())
            marks += choice.checked ? 'x' : '-';
        return marks;
    };
    QSignalSpy changes(&choices, &ChoicesButton::choicesChanged);
    EXPECT_EQ(checks(), "x-x");
    EXPECT_EQ(choices.status()[1].data, &tag);

    choices.setChecked(0, true);
    EXPECT_EQ(changes.count(), 0);
    trigger(choices, "b");
    EXPECT_EQ(checks(), "xxx");
    EXPECT_EQ(changes.count(), 1);
    choices.addChoices({{"d", false}, {"e", false}});
    EXPECT_EQ(changes.count(), 2);
    choices.setAllChecked(false);
    EXPECT_EQ(checks(), "-----");
    EXPECT_EQ(changes.count(), 5);

    choices.setSeparator(1);
    EXPECT_THAT(entries(*choices.menu()), ElementsAre("a", "-", "c", "d", "e"));
    EXPECT_EQ(choices.size(), 5);
}

} // namespace
} // namespace veyra::test
