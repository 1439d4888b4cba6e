#include "apps/veyraqt/mainwindow/VeyraMainWindow.h"
#include "apps/veyraqt/mainwindow/VeyraViewController.h"
#include "apps/veyraqt/views/CommView.h"
#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/Grid.h"
#include "apps/veyraqt/views/LevelsView.h"
#include "apps/veyraqt/views/WMOView.h"
#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/wmo/WMO.h"
#include "gui/qtutil/InitVeyraFiles.h"
#include "gui/qtutil/UserSettings.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"
#include "support/gui/Harness.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>

#include <functional>
#include <memory>

namespace veyra::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

/// A drop open in the editor's window, with every box shown, as an operator corrects its message before
/// sending it.
class EditedMessage : public testing::Test {
protected:
    EditedMessage()
    {
        RegistryXML registry(UserSettings(editorSettingsName).configPath().toStdString());
        VeyraConfigSet config(registry);
        config.set("QCAutoSaveDir", products.path() + "/");
        config.set("AutoFile", 0.0);
        config.set("SoundingDBPath", dir.file("absent/soundings.sqlite"));
        (void)config.save(false);

        window = std::make_unique<VeyraMainWindow>(true);
        window->show();
        window->processFile(dir.write("drop.txt", printKortu(drop({.rate = 1}))).c_str());
        settle();
        window->disableDialogs(false);
        original = message();
    }

    [[nodiscard]] std::string message() const { return page<WMOView>().getDoc()->getEditor()->wmo()->text(); }
    [[nodiscard]] std::string saved() const { return products.read("dropWMO.txt"); }
    [[nodiscard]] QString shownOnComm() const
    {
        return child<QPlainTextEdit>(page<CommView>()).toPlainText();
    }

    template <typename Page>
    [[nodiscard]] Page& page() const
    {
        return child<Page>(*window);
    }

    void turnTo(const QString& tab) const
    {
        child<VeyraViewController>(*window).activateView(tab);
        settle();
    }

    /// On the WMO page, the first group whose text begins so.
    void change(const QString& group, const std::function<QString(QString)>& edit) const
    {
        turnTo("wmo");
        const Grid grid(page<WMOView>());
        const QAbstractItemModel& model = *grid.view().model();
        QModelIndex found;
        for (int row = 0; row < model.rowCount() && !found.isValid(); ++row)
            for (int column = 0; column < model.columnCount() && !found.isValid(); ++column)
                if (model.index(row, column).data(Qt::EditRole).toString().startsWith(group))
                    found = model.index(row, column);
        ASSERT_TRUE(found.isValid()) << group.toStdString();
        grid.select(found);
        click(page<WMOView>(), "Change");
        auto& field = child<QLineEdit>(grid.view());
        type(field, edit(found.data(Qt::EditRole).toString()));
        pressKey(field, Qt::Key_Return);
        settle();
    }

    void excludeSpeed(const QString& pressure) const
    {
        const Grid grid(page<LevelsView>());
        grid.select(pressure, "Speed");
        click(page<LevelsView>(), "Exclude Value");
    }

    const InitVeyraFiles installer{editorSettingsName, false};
    TempDir dir;
    TempDir products;
    std::unique_ptr<VeyraMainWindow> window;
    std::string original;
};

std::function<QString(QString)> replacing(const QString& pattern, const QString& by)
{
    return [=](QString text) { return text.replace(QRegularExpression(pattern), by); };
}

TEST_F(EditedMessage, AChangeOfTheLevelsAsksAndKeepsTheEditUntilTheOperatorDiscardsIt)
{
    change("99163", [](const QString&) { return "99164"; });
    ASSERT_THAT(saved(), HasSubstr(" 99164 "));

    turnTo("levels");
    {
        Dialogs dialogs;
        dialogs.press("Keep Edits");
        excludeSpeed("850.00");
        EXPECT_EQ(dialogs.last().title, "Edited Message");
        EXPECT_THAT(dialogs.last().text.toStdString(),
                    HasSubstr("That would discard the group of the message that you edited by hand."));
    }
    EXPECT_FALSE(isColoured(Grid(page<LevelsView>()).cell("850.00", "Speed")));
    turnTo("wmo");
    EXPECT_THAT(message(), HasSubstr(" 99164 "));
    EXPECT_EQ(saved(), message());

    turnTo("levels");
    {
        Dialogs dialogs;
        dialogs.press("Discard Edits");
        excludeSpeed("850.00");
    }
    // One answer holds until the page is left.
    excludeSpeed("700.00");
    turnTo("wmo");
    EXPECT_THAT(message(), Not(HasSubstr(" 99164 ")));
    EXPECT_NE(message(), original);
    EXPECT_EQ(saved(), message());
}

TEST_F(EditedMessage, RecomputingAsksFirst)
{
    change("99163", [](const QString&) { return "99164"; });
    change("62626", [](const QString& text) { return text + " CHECKED"; });
    {
        Dialogs dialogs;
        dialogs.press("Keep Edits");
        trigger(*window, "_actionRecompute");
        EXPECT_THAT(dialogs.last().text.toStdString(),
                    AllOf(HasSubstr("Recomputing codes the message again."),
                          HasSubstr("the 2 groups of the message that you edited by hand")));
    }
    EXPECT_THAT(message(), AllOf(HasSubstr(" 99164 "), HasSubstr(" CHECKED")));
    {
        Dialogs dialogs;
        dialogs.press("Discard Edits");
        trigger(*window, "_actionRecompute");
    }
    EXPECT_EQ(message(), original);
    EXPECT_EQ(saved(), original);
}

TEST_F(EditedMessage, ACommFieldAsksOnlyWhenItWouldWriteOverAnEditedGroup)
{
    change("99163", [](const QString&) { return "99164"; });
    // Where the identifier would go.
    change("62626", replacing(" REL .*", ""));
    turnTo("comm");
    auto& atcf = child<QLineEdit>(page<CommView>(), "AtcfId");
    {
        Dialogs dialogs;
        dialogs.press("Keep Edits");
        enter(atcf, "AL05");
        EXPECT_THAT(
            dialogs.last().text.toStdString(),
            AllOf(HasSubstr("The Comm page writes the 62626 remarks again."), HasSubstr("the group")));
    }
    EXPECT_EQ(atcf.text(), "");
    EXPECT_THAT(shownOnComm().toStdString(), AllOf(HasSubstr("\n081 =\n"), Not(HasSubstr("ATCF"))));

    // The 61616 line holds no edit.
    enter(page<CommView>(), "MissionId", "ALBERTO");
    EXPECT_THAT(shownOnComm().toStdString(),
                AllOf(HasSubstr(" ALBERTO "), HasSubstr("\n081 =\n"), HasSubstr(" 99164 ")));
    EXPECT_EQ(saved(), shownOnComm().toStdString());

    {
        Dialogs dialogs;
        dialogs.press("Discard Edits");
        enter(atcf, "AL052024");
    }
    EXPECT_THAT(
        shownOnComm().toStdString(),
        AllOf(Not(HasSubstr("\n081 =\n")), HasSubstr("\n081 ATCF AL052024 REL "), HasSubstr(" 99164 ")));
    EXPECT_EQ(saved(), shownOnComm().toStdString());
}

TEST_F(EditedMessage, ACommFieldAsksWhenItsEditEndsAndNoKeyTypedAheadAnswersTheQuestion)
{
    change("61616", replacing("^61616 \\S+", "61616 NOAA2"));
    const std::string edited = message();
    ASSERT_THAT(edited, HasSubstr("\n61616 NOAA2 "));
    turnTo("comm");
    const struct {
        const char* field;
        QString keys;
    } cases[] = {
        {"MissionStorm", "0412A\t\n"},
        {"MissionId", "ALBERTO\t\n"},
        {"ObsNum", "7\t\n"},
        {"ObsNum", "\u2193\t\n"},
    };
    for (const auto& [field, keys] : cases) {
        SCOPED_TRACE(keys.toStdString());
        auto& widget = child<QWidget>(page<CommView>(), field);
        const QString shown =
            widget.property(qobject_cast<QLineEdit*>(&widget) ? "text" : "value").toString();
        focus(widget);
        QMetaObject::invokeMethod(&widget, "selectAll");

        // The Tab ends the edit, and the Enter typed after it takes the answer that loses nothing.
        Typist typist(keys);
        Dialogs dialogs;
        dialogs.handle<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(QApplication::focusWidget(), &button(box, "Keep Edits"));
            typist.typeOn();
        });
        typist.typeOn();
        ASSERT_EQ(dialogs.seen().size(), 1U);
        EXPECT_THAT(dialogs.last().text.toStdString(),
                    HasSubstr("The Comm page writes the 61616 line again."));
        EXPECT_EQ(widget.property(qobject_cast<QLineEdit*>(&widget) ? "text" : "value").toString(), shown);
        EXPECT_EQ(message(), edited);
        EXPECT_EQ(saved(), edited);
    }

    // A list stepped by its keys is a field too.
    change("UZNT13", replacing("UZNT13", "UZNT14"));
    const std::string withHeading = message();
    turnTo("comm");
    auto& office = child<QComboBox>(page<CommView>(), "IcaoIndex");
    const int chosen = office.currentIndex();
    {
        focus(office);
        Typist typist("\u2193\t\n");
        Dialogs dialogs;
        dialogs.handle<QMessageBox>([&](QMessageBox&) { typist.typeOn(); });
        typist.typeOn();
        ASSERT_EQ(dialogs.seen().size(), 1U);
        EXPECT_THAT(dialogs.last().text.toStdString(), HasSubstr("The Comm page writes the heading again."));
    }
    EXPECT_EQ(office.currentIndex(), chosen);
    EXPECT_EQ(message(), withHeading);

    // Typed back to what the message holds, the field asks nothing.
    auto& storm = child<QLineEdit>(page<CommView>(), "MissionStorm");
    const QString written = storm.text();
    type(storm, "0412A");
    enter(storm, written);
    EXPECT_EQ(message(), withHeading);

    // Confirmed with Enter and let go, the edit gives way to the field.
    focus(storm);
    storm.selectAll();
    Typist typist("0412A\n");
    Dialogs dialogs;
    dialogs.press("Discard Edits");
    typist.typeOn();
    EXPECT_EQ(storm.text(), "0412A");
    EXPECT_THAT(message(), AllOf(HasSubstr(" 0412A "), Not(HasSubstr(" NOAA2 "))));
    EXPECT_EQ(saved(), message());
}

TEST_F(EditedMessage, ARemarkThatAFieldAddsGoesIntoTheRemarksAsEdited)
{
    change("62626", replacing("AEV \\S+", "AEV 20000"));
    turnTo("comm");
    enter(page<CommView>(), "AtcfId", "AL052024");
    const std::string text = shownOnComm().toStdString();
    const std::string partB = text.substr(text.find("XXBB"));
    EXPECT_THAT(text.substr(0, text.find("XXBB")),
                AllOf(HasSubstr(" AEV 20000 "), HasSubstr(" ATCF AL052024 ")));
    EXPECT_THAT(partB, AllOf(Not(HasSubstr(" AEV 20000 ")), HasSubstr(" ATCF AL052024 ")));
    EXPECT_EQ(saved(), text);

    // It is still an edit, which recomputing asks about.
    Dialogs dialogs;
    dialogs.press("Keep Edits");
    trigger(*window, "_actionRecompute");
    EXPECT_EQ(shownOnComm().toStdString(), text);
}

TEST_F(EditedMessage, WithoutDialogsEveryQuestionIsALogLineAndKeepsTheEdits)
{
    window->disableDialogs(true);
    change("61616", replacing("^61616 \\S+", "61616 NOAA2"));
    const std::string edited = message();
    ASSERT_THAT(edited, HasSubstr("\n61616 NOAA2 "));

    const auto asked = [](const char* change) {
        return QString("veyra.util: Edited Message: %1. That would discard the group of the message that you "
                       "edited by hand.\n\nKeep the edits, and leave this change undone, or discard them? "
                       "Answer: Keep Edits.")
            .arg(change);
    };
    const struct {
        const char* what;
        std::function<void()> make;
        QString line;
    } changes[] = {
        {"a Comm field, typed and left with Tab",
         [&] {
             turnTo("comm");
             auto& storm = child<QLineEdit>(page<CommView>(), "MissionStorm");
             focus(storm);
             storm.selectAll();
             Typist("0412A\t").typeOn();
             settle();
             EXPECT_EQ(storm.text(), "WXWXA");
         },
         asked("The Comm page writes the 61616 line again")},
        {"the levels",
         [&] {
             turnTo("levels");
             excludeSpeed("850.00");
             EXPECT_FALSE(isColoured(Grid(page<LevelsView>()).cell("850.00", "Speed")));
             turnTo("wmo");
         },
         asked("Changing the levels codes the message again when you leave this page")},
        {"Recompute", [&] { trigger(*window, "_actionRecompute"); },
         asked("Recomputing codes the message again")},
    };
    for (const auto& [what, make, line] : changes) {
        SCOPED_TRACE(what);
        LogCapture log;
        make();
        EXPECT_THAT(log.lines(), testing::ElementsAre(line));
        EXPECT_EQ(message(), edited);
        EXPECT_EQ(saved(), edited);
    }
}

} // namespace
} // namespace veyra::test
