#include "core/config/DefaultConfig.h"
#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"
#include "gui/configui/VeyraAdvConfigController.h"
#include "gui/configui/VeyraConfigMgt.h"
#include "gui/qtutil/FilePathDialog.h"
#include "gui/qtutil/UserSettings.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QComboBox>
#include <QLabel>

#include <filesystem>

namespace veyra::test {
namespace {

using namespace testing;

constexpr char firstSet[] = "operational-dropsonde";
constexpr char secondSet[] = "descending-NILP";

/// The manager over a new installation with both active sets in use.
class Manager : public Test {
protected:
    Manager()
    {
        UserSettings(batchSettingsName).setXmlDir(QString::fromStdString(dir.file("settings")));
        store(firstSet, "descendingNILP", 1);
        // Each editor reports that the default folder for automatic saving is missing.
        dialogs.acknowledgeNotices();
    }

    void open()
    {
        _atOpening = dir.read(_name);
        announcements = 0;
        manager = std::make_unique<VeyraConfigMgt>(batchSettingsName, nullptr, nullptr);
        QObject::connect(manager.get(), &VeyraConfigMgt::configChanged, [this] { ++announcements; });
        manager->show();
    }

    void ok() { click(*manager, QDialogButtonBox::Ok); }
    void cancel() { click(*manager, QDialogButtonBox::Cancel); }
    QComboBox& list(const QString& name) { return child<QComboBox>(*manager, name); }

    QStringList entriesOf(const QString& name)
    {
        QStringList all;
        for (int i = 0; i < list(name).count(); ++i)
            all << list(name).itemText(i);
        return all;
    }

    void editOffset(const QString& button, const QString& offset,
                    QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok)
    {
        dialogs.handle<VeyraAdvConfigController>([=](VeyraAdvConfigController& editor) {
            enter(editor, "_tdryOffset", offset);
            click(editor, answer);
        });
        click(*manager, button);
    }

    /// Without an answer, no question is expected.
    void clone(const QString& name, std::optional<QMessageBox::StandardButton> answer)
    {
        dialogs.handle<FilePathDialog>([name](FilePathDialog& prompt) {
            prompt.setFilePath(name);
            click(prompt, QDialogButtonBox::Ok);
        });
        if (answer)
            dialogs.press(*answer);
        click(*manager, "_clone");
    }

    void confirm(const QString& button, QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        dialogs.press(answer);
        click(*manager, button);
    }

    void store(const char* set, const char* option, double value)
    {
        RegistryXML file(path);
        ASSERT_TRUE(file.useSet(set));
        file.set(option, value);
        ASSERT_TRUE(file.save(false));
    }

    [[nodiscard]] double storedOffset(const char* set) const
    {
        RegistryXML file(path, set);
        return VeyraConfigSet(file).value("TdryOffset");
    }

    [[nodiscard]] bool fileIsUntouched() const { return dir.read(_name) == _atOpening; }

    void expectCriticalBoxNamingTheFile() const
    {
        EXPECT_EQ(dialogs.last().title, "ERROR");
        EXPECT_EQ(dialogs.last().icon, QMessageBox::Critical);
        EXPECT_THAT(dialogs.last().text.toStdString(), HasSubstr(path));
    }

    TempDir dir;
    std::string path = dir.write(_name, defaultConfigXml());
    Dialogs dialogs;
    std::unique_ptr<VeyraConfigMgt> manager;
    int announcements = 0;

private:
    static constexpr char _name[] = "settings/veyra.xml";
    std::string _atOpening;
};

TEST_F(Manager, ListsAndDescribesTheSetsAndWritesNothingUnasked)
{
    open();
    for (const char* name : {"_selectActive1", "_selectDelete", "_selectClone"})
        EXPECT_THAT(entriesOf(name), ElementsAre("kestrovane", "mini-dropsonde", firstSet,
                                                 "research-dropsonde", "upsonde-10s", "upsonde-1s"));
    EXPECT_THAT(entriesOf("_selectActive2"), ElementsAre(secondSet));
    EXPECT_EQ(list("_selectActive1").currentText(), firstSet);
    EXPECT_EQ(child<QLabel>(*manager, "_despActive2").text(),
              "[ descending-NILP ]:  Used for descending radiosonde data.");
    emit list("_selectActive1").textHighlighted("upsonde-1s");
    EXPECT_TRUE(child<QLabel>(*manager, "_despActive1").text().startsWith("[ upsonde-1s ]:  Developed"));

    ok();
    EXPECT_FALSE(manager->isVisible());
    EXPECT_TRUE(fileIsUntouched());
    EXPECT_EQ(announcements, 0);
}

TEST_F(Manager, ACloneCanBeMadeActiveAndEdited)
{
    store("upsonde-1s", "RHOffset", 3);
    open();
    choose(list("_selectClone"), "upsonde-1s");
    clone("Mine2", QMessageBox::Ok);
    EXPECT_EQ(dialogs.last().text,
              "Are you sure that you want to create a new configuration named 'Mine2' from 'upsonde-1s'?");
    choose(list("_selectActive1"), "Mine2");
    editOffset("_editActive1", "1.25");
    EXPECT_FALSE(child<QWidget>(*manager, "_gbxActive2").isVisible());
    ok();

    RegistryXML file(path);
    const VeyraConfigSet active(file);
    EXPECT_EQ(active.getSetName(), "Mine2");
    EXPECT_EQ(active.value("TdryOffset"), 1.25);
    EXPECT_EQ(active.value("RHOffset"), 3);
    EXPECT_EQ(storedOffset("upsonde-1s"), 0);
    EXPECT_EQ(announcements, 1);
}

TEST_F(Manager, RefusesBadNamesForAClone)
{
    const std::pair<const char*, const char*> cases[] = {
        {"my-set", "'my-set' is an invalid name."},
        {"abcdefghijklmnopqrstu", "'abcdefghijklmnopqrstu' is an invalid name."},
        {"sample", "'sample' is already an existing configuration set."},
    };
    open();
    for (const auto& [name, warning] : cases) {
        clone(name, std::nullopt);
        EXPECT_THAT(dialogs.last().text.toStdString(), StartsWith(warning));
    }
    ok();
    EXPECT_TRUE(fileIsUntouched());
}

TEST_F(Manager, EscapeOrAnEmptyNameCancelsACloneWithoutABox)
{
    open();
    clone("", std::nullopt);
    dialogs.handle<FilePathDialog>([](FilePathDialog& prompt) {
        prompt.setFilePath("Mine");
        pressKey(prompt, Qt::Key_Escape);
    });
    click(*manager, "_clone");
    ASSERT_EQ(dialogs.seen().size(), 2U);
    for (const SeenDialog& seen : dialogs.seen())
        EXPECT_EQ(seen.title, "New Configuration Set Name");
    EXPECT_THAT(entriesOf("_selectClone"), Not(Contains("Mine")));
    ok();
    EXPECT_TRUE(fileIsUntouched());
}

TEST_F(Manager, DeletesAnySetButAnActiveOne)
{
    open();
    choose(list("_selectActive1"), "kestrovane");
    choose(list("_selectDelete"), "kestrovane");
    click(*manager, "_delete");
    EXPECT_THAT(dialogs.last().text.toStdString(), StartsWith("You cannot delete the currently active"));
    choose(list("_selectDelete"), firstSet);
    confirm("_delete");
    EXPECT_THAT(entriesOf("_selectClone"), Not(Contains(firstSet)));
    EXPECT_TRUE(fileIsUntouched());
    ok();

    const RegistryXML file(path);
    EXPECT_EQ(file.status(), 0);
    EXPECT_EQ(file.getActive1SetName(), "kestrovane");
    EXPECT_FALSE(file.hasSet(firstSet));
}

TEST_F(Manager, WritesTheFirstSetAtOnceAndSaysSoHoweverItCloses)
{
    const std::function<void()> endings[] = {[&] { ok(); }, [&] { cancel(); },
                                             [&] { pressKey(*manager, Qt::Key_Escape); },
                                             [&] { manager->close(); }};
    for (const auto& end : endings) {
        store(firstSet, "TdryOffset", 2);
        open();
        confirm("_restoreActive1");
        EXPECT_EQ(storedOffset(firstSet), 0);
        EXPECT_EQ(announcements, 0);
        end();
        EXPECT_EQ(announcements, 1);
    }
}

TEST_F(Manager, WritesTheSecondSetOnlyOnOk)
{
    store(firstSet, "TdryOffset", 2);
    open();
    editOffset("_editActive2", "-3");
    cancel();
    EXPECT_TRUE(fileIsUntouched());
    EXPECT_EQ(announcements, 0);

    open();
    editOffset("_editActive2", "-3");
    ok();
    EXPECT_EQ(storedOffset(secondSet), -3);

    open();
    confirm("_restoreActive2");
    EXPECT_TRUE(fileIsUntouched());
    ok();
    EXPECT_EQ(storedOffset(secondSet), 0);
    EXPECT_EQ(storedOffset(firstSet), 2);
    EXPECT_EQ(RegistryXML(path).getActive1SetName(), firstSet);
}

TEST_F(Manager, WhatIsCancelledSavesNothing)
{
    store(firstSet, "TdryOffset", 2);
    for (const bool afterADeletion : {true, false}) {
        open();
        if (afterADeletion)
            confirm("_delete");
        confirm("_restoreActive1", QMessageBox::Cancel);
        confirm("_delete", QMessageBox::Cancel);
        clone("Mine", QMessageBox::Cancel);
        editOffset("_editActive1", "5", QDialogButtonBox::Cancel);
        afterADeletion ? cancel() : ok();
        EXPECT_TRUE(fileIsUntouched());
        EXPECT_EQ(announcements, 0);
    }
}

TEST_F(Manager, AFailedSaveIsReportedAndCanBeRepeated)
{
    open();
    // Permissions would not stop the superuser.
    std::filesystem::rename(dir.file("settings"), dir.file("away"));
    editOffset("_editActive1", "1.5");
    expectCriticalBoxNamingTheFile();
    const std::size_t seen = dialogs.seen().size();
    ok();
    EXPECT_EQ(dialogs.seen().size(), seen + 1);
    ASSERT_TRUE(manager->isVisible());

    std::filesystem::rename(dir.file("away"), dir.file("settings"));
    ok();
    EXPECT_EQ(storedOffset(firstSet), 1.5);
    EXPECT_EQ(announcements, 1);
}

TEST_F(Manager, AnUnusableFileLeavesOnlyCancel)
{
    dir.write("settings/veyra.xml", defaultConfigXml().substr(0, 5000));
    open();
    expectCriticalBoxNamingTheFile();
    for (const QAbstractButton* each : manager->findChildren<QAbstractButton*>())
        EXPECT_EQ(each->isEnabled(), each == &button(*manager, QDialogButtonBox::Cancel)) << each->text();
    cancel();
    EXPECT_TRUE(fileIsUntouched());
    EXPECT_EQ(announcements, 0);
}

TEST_F(Manager, TheSecondSetCanBeEditedOnlyWhileItExists)
{
    for (const bool exists : {true, false}) {
        RegistryXML file(path);
        file.setActive2SetName("gone");
        if (!exists)
            file.deleteSet(secondSet);
        ASSERT_TRUE(file.save(false));
        open();
        EXPECT_FALSE(button(*manager, "_editActive2").isEnabled());
        choose(list("_selectActive2"), secondSet);
        EXPECT_EQ(button(*manager, "_editActive2").isEnabled(), exists);
        EXPECT_EQ(button(*manager, "_restoreActive2").isEnabled(), exists);
    }
}

} // namespace
} // namespace veyra::test
