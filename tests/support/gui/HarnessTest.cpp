#include "support/gui/Harness.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>

#include <gtest/gtest-spi.h>

namespace veyra::test {
namespace {

TEST(GuiHarness, SettingsLieInAnEmptyHome)
{
    EXPECT_TRUE(QDir::home().isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Some", "One");
    EXPECT_EQ(settings.fileName(), QDir::homePath() + "/.config/Some/One.ini");
}

TEST(GuiHarness, AnswersNestedDialogsInOrder)
{
    const QString existing = QDir::home().filePath("old.csv");
    ASSERT_TRUE(QFile(existing).open(QIODevice::WriteOnly));

    Dialogs dialogs;
    dialogs.chooseFile(existing, "csv").press(QMessageBox::Yes);
    QString filter;
    EXPECT_EQ(QFileDialog::getSaveFileName(nullptr, "Save", QDir::home().filePath("new.pdf"),
                                           "PDF (*.pdf);;CSV (*.csv)", &filter),
              existing);
    EXPECT_EQ(filter, "CSV (*.csv)");
    ASSERT_EQ(dialogs.seen().size(), 2u);
    EXPECT_EQ(dialogs.seen()[0].text, QDir::home().filePath("new.pdf"));
    EXPECT_EQ(dialogs.last().icon, QMessageBox::Warning);

    const QString other = QDir::home().filePath("other file");
    ASSERT_TRUE(QFile(other).open(QIODevice::WriteOnly));
    dialogs.chooseFiles({existing, other});
    EXPECT_EQ(QFileDialog::getOpenFileNames(), QStringList({existing, other}));

    dialogs.chooseFile(QDir::tempPath());
    EXPECT_EQ(QFileDialog::getExistingDirectory(), QDir::tempPath());
}

TEST(GuiHarness, FailsWhereATestWouldHang)
{
    const auto showBox = [] { QMessageBox::information(nullptr, "Title", "<b>Hello</b>"); };
    EXPECT_NONFATAL_FAILURE(showBox(), "Unexpected QMessageBox \"Title\": \"Hello\"");
    EXPECT_NONFATAL_FAILURE(Dialogs().press(), "never appeared");
    EXPECT_NONFATAL_FAILURE((Dialogs().chooseFile("x"), showBox()), "another type");
    EXPECT_NONFATAL_FAILURE((Dialogs().press(QMessageBox::Yes), showBox()), "no standard button");
    EXPECT_NONFATAL_FAILURE((Dialogs().handle([](QDialog&) {}), showBox()), "left it open");
}

TEST(GuiHarness, EnteringATextFinishesOneEdit)
{
    QWidget window;
    QLineEdit field("old", &window);
    int edits = 0;
    QObject::connect(&field, &QLineEdit::editingFinished, [&] { ++edits; });
    enter(field, "5 °C");
    EXPECT_EQ(field.text(), "5 °C");
    EXPECT_EQ(edits, 1);
}

} // namespace
} // namespace veyra::test
