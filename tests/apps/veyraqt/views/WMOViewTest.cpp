#include "apps/veyraqt/views/WMOView.h"

#include "apps/veyraqt/views/CommView.h"
#include "apps/veyraqt/views/Grid.h"
#include "apps/veyraqt/views/OpenDocument.h"
#include "core/wmo/WMO.h"
#include "support/gui/Harness.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QTableView>
#include <QUrlQuery>

#include <filesystem>

namespace veyra::test {

/// Stands where the desktop's mail program does.
class MailProgram : public QObject {
    Q_OBJECT

public:
    MailProgram() { QDesktopServices::setUrlHandler("mailto", this, "compose"); }
    ~MailProgram() override { QDesktopServices::unsetUrlHandler("mailto"); }
    Q_INVOKABLE void compose(const QUrl& url) { received = url; }

    QUrl received;
};

namespace {

using testing::AllOf;
using testing::HasSubstr;

class WMOViewTest : public testing::Test {
protected:
    [[nodiscard]] std::string message() const { return open.editor().wmo()->text(); }

    void change(const QString& group, const QString& text)
    {
        grid.select(grid.find(group));
        click(page, "Change");
        auto& field = child<QLineEdit>(grid.view());
        type(field, text);
        pressKey(field, Qt::Key_Return);
        settle();
    }

    void insert(const QString& command, const QString& group, const QString& text)
    {
        grid.select(grid.find(group));
        dialogs.handle<QInputDialog>([text](QInputDialog& dialog) {
            dialog.setTextValue(text);
            dialog.accept();
        });
        click(page, command);
    }

    OpenDocument open{printKortu(drop({.rate = 1}))};
    CommView& comm = open.page<CommView>();
    WMOView& page = open.page<WMOView>();
    const Grid grid{page};
    const std::string original = message();
    Dialogs dialogs;
};

TEST_F(WMOViewTest, EditsAreMarkedAndReachTheSavedText)
{
    ASSERT_THAT(original, HasSubstr(" 99163 70585 04268 "));
    change("99163", "99164");
    grid.select(grid.find("04268"));
    click(page, "Delete");
    insert("Insert After...", "70585", "22222");
    insert("Insert Before...", "70585", "11111");
    // A visit to the Comm page must not undo them.
    comm.update();
    page.update();
    EXPECT_TRUE(isColoured(grid.find("99164")));
    EXPECT_TRUE(isColoured(grid.find("22222")));
    EXPECT_FALSE(isColoured(grid.find("XXAA")));

    dialogs.chooseFile(open.dir.file("edited").c_str());
    EXPECT_TRUE(page.save());
    const std::string saved = open.dir.read("edited.txt");
    EXPECT_THAT(saved, HasSubstr(" 99164 11111 70585 22222 990"));
    EXPECT_THAT(saved.substr(saved.find("XXBB")), HasSubstr(" 99163 70585 04268 "));
    EXPECT_EQ(open.products.read("dropWMO.txt"), saved);

    open.recompute();
    EXPECT_EQ(message(), original);
    EXPECT_THROW((void)grid.find("99164"), std::runtime_error);
}

TEST_F(WMOViewTest, ALongGroupIsShownBrokenWhereTheSavedTextBreaksIt)
{
    enter(comm, "freeText", "EYEWALL 045 SURFACE WINDS ESTIMATED");
    page.update();
    const QAbstractItemModel& model = *grid.view().model();
    const std::string saved = "\n" + message();
    int long62626 = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex cell = model.index(row, 0);
        const QString group = cell.data(Qt::EditRole).toString();
        if (!group.startsWith("62626"))
            continue;
        const QStringList shown = cell.data().toString().split('\n');
        ASSERT_GT(shown.size(), 1) << group.toStdString();
        EXPECT_EQ(shown.join(' '), group);
        for (const QString& line : shown)
            EXPECT_THAT(saved, HasSubstr("\n" + line.toStdString() + (line == shown.back() ? " =\n" : "\n")));
        ++long62626;
    }
    EXPECT_EQ(long62626, 2);
}

TEST_F(WMOViewTest, TheInputIsNeverSavedOver)
{
    const std::string input = open.dir.read("drop.txt");
    std::filesystem::create_hard_link(open.dir.file("drop.txt"), open.dir.file("link.txt"));
    for (const char* name : {"drop.txt", "link.txt"}) {
        dialogs.chooseFile(open.dir.file(name).c_str()).press(QMessageBox::Yes);
        EXPECT_FALSE(page.save());
        EXPECT_EQ(open.errors.value(0).toStdString(),
                  "Veyra cannot write: " + open.dir.file(name) + " (it is the input file)");
        open.errors.clear();
    }
    EXPECT_EQ(open.dir.read("drop.txt"), input);
}

TEST_F(WMOViewTest, GroupsTypedInLowerCaseAreCapitalsInTheMessageAsTheCommPageWritesThem)
{
    change("XXAA", "xxcc");
    insert("Insert After...", "70585", "noaa2");
    EXPECT_THAT(message(), AllOf(HasSubstr("XXCC"), HasSubstr(" 70585 NOAA2 ")));
    dialogs.chooseFile(open.dir.file("edited").c_str());
    EXPECT_TRUE(page.save());
    EXPECT_THAT(open.dir.read("edited.txt"), AllOf(HasSubstr("XXCC"), HasSubstr(" 70585 NOAA2 ")));

    // Typed back as it was coded, a group is no longer an edit.
    change("XXCC", "xxaa");
    EXPECT_FALSE(isColoured(grid.find("XXAA")));
}

TEST_F(WMOViewTest, RevertUndoesAChangeAndAnInsertion)
{
    change("XXAA", "XXCC");
    insert("Insert After...", "70585", "22222");
    for (const char* group : {"XXCC", "22222"}) {
        grid.select(grid.find(group));
        click(page, "Revert");
    }
    EXPECT_EQ(message(), original);
    EXPECT_FALSE(button(page, "Revert").isEnabled());
}

TEST_F(WMOViewTest, RefusesAGroupThatCouldNotBeSent)
{
    dialogs.acknowledgeNotices();
    change("99163", " ");
    change("99163", "9916°");
    insert("Insert After...", "99163", "");
    EXPECT_EQ(dialogs.titles().count("ERROR"), 3);
    EXPECT_EQ(message(), original);
}

TEST_F(WMOViewTest, MailCarriesTheWholeMessageAndNoOtherField)
{
    const MailProgram mail;
    open.config.set("TempEmailAddress", "desk@example.org?cc=other");
    change("99163", "a&b#%41");
    click(page, "E-mail...");
    EXPECT_EQ(mail.received.path(), "desk@example.org?cc=other");
    const QUrlQuery query(mail.received);
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded).toStdString(), withCrLf(message()));
}

} // namespace
} // namespace veyra::test

#include "WMOViewTest.moc"
