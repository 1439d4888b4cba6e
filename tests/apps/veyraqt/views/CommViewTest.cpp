#include "apps/veyraqt/views/CommView.h"

#include "apps/veyraqt/views/OpenDocument.h"
#include "core/wmo/WMO.h"
#include "support/Environment.h"
#include "support/gui/Harness.h"

#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace veyra::test {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

std::string shownText(const CommView& page)
{
    return child<QPlainTextEdit>(page).toPlainText().toStdString();
}

QString sendStatus(const CommView& page)
{
    return child<QLabel>(page, "sendStatus").text();
}

/// The day, hour and minute of the heading.
std::string openTime(const OpenDocument& open)
{
    return formatUtc("%d%H%M", toUnixTime(open.doc.fileOpenTime()));
}

/// A shell script in place of the kermit program.
void useAsKermit(OpenDocument& open, const std::string& script)
{
    const std::string path = open.dir.write("kermit", "#!/bin/bash\n" + script + "\n");
    QFile::setPermissions(path.c_str(), QFile::ReadOwner | QFile::ExeOwner);
    open.config.set("KermitPath", path);
}

/// Two pseudo-terminals joined like a null-modem cable.
class SerialLine {
public:
    SerialLine()
    {
        _socat.start("socat", {"pty,raw,echo=0,link=" + end("near"), "pty,raw,echo=0,link=" + end("far")});
        if (!waitUntil([this] { return _ends.has("near") && _ends.has("far"); }))
            throw std::runtime_error("socat makes no terminals");
    }

    ~SerialLine()
    {
        for (QProcess* process : {&_receiver, &_socat}) {
            process->kill();
            process->waitForFinished();
        }
    }

    /// Runs a command at the far end, in `inbox`.
    void answerWith(const QString& command)
    {
        _receiver.kill();
        _receiver.waitForFinished();
        // What an earlier sender left unread, such as its cancel sequence, would end the new receiver at
        // once.
        if (const int far = ::open(end("far").toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            far >= 0) {
            ::tcflush(far, TCIFLUSH);
            ::close(far);
        }
        _receiver.setWorkingDirectory(inbox.path().c_str());
        _receiver.start("sh", {"-c", QString("exec %1 <'%2' >'%2'").arg(command, end("far"))});
    }

    /// The real kermit, with this line in place of that port. It notes its arguments in the file "called".
    void plugInto(OpenDocument& open, const std::string& port) const
    {
        useAsKermit(open, "echo \"$@\" > '" + open.dir.file("called") + "'\nport='" + port +
                              "'\nexec kermit \"${@/$port/" + _ends.file("near") + "}\"");
    }

    TempDir inbox;

private:
    [[nodiscard]] QString end(const char* name) const { return _ends.file(name).c_str(); }

    TempDir _ends;
    QProcess _socat;
    QProcess _receiver;
};

TEST(CommView, FieldsReachTheTextAtOnceAreSavedAndOutlastRecomputing)
{
    OpenDocument open;
    auto& page = open.page<CommView>();
    EXPECT_FALSE(page.getSave());
    EXPECT_THAT(shownText(page), StartsWith("UZNT13 KNHC " + openTime(open) + "\nXXAA"));
    EXPECT_THAT(shownText(page), HasSubstr("\n61616 AF001 WXWXA TRAIN        OB 99\n"));

    type(child<QLineEdit>(page, "ACagency"), "NOAA9");
    EXPECT_THAT(shownText(page), HasSubstr("61616 NOAA9"));
    enter(page, "MissionStorm", "0412A");
    enter(page, "MissionId", "ALBERTO");
    child<QSpinBox>(page, "ObsNum").setValue(7);
    enter(page, "OptIcao", "TBPB");
    choose(child<QComboBox>(page, "IcaoIndex"), "Own office");
    enter(page, "AbrHdrOvr", "UZPN14");
    choose(child<QComboBox>(page, "correction"), "CCB");
    enter(page, "AtcfId", "AL04");
    child<QSpinBox>(page, "retransmission").setValue(0);
    click(page, "Corrected report");
    click(page, "Last report");
    enter(page, "freeText", "EYEWALL 045");

    const std::string text = shownText(page);
    EXPECT_THAT(text, StartsWith("UZPN14 TBPB " + openTime(open) + " CCB\n"));
    EXPECT_THAT(text, HasSubstr("\n61616 NOAA9 0412A ALBERTO      OB 07\n62626 EYEWALL 045 "));
    for (const WMOsection* section : open.editor().wmo()->findSection(WMOsection::nationalNumber))
        EXPECT_THAT(section->groups.back().text(),
                    AllOf(HasSubstr(" REXMT OF OB 00 CORRECTED RPT LAST REPORT "), HasSubstr(" ATCF AL04 ")));
    EXPECT_EQ(open.products.read("dropWMO.txt"), text);
    EXPECT_EQ(open.savedText("MissionId"), "ALBERTO");
    EXPECT_EQ(open.savedValue("IcaoIndex"), 0);
    EXPECT_THAT(open.processRequests, IsEmpty());

    open.recompute();
    EXPECT_EQ(open.editor().wmo()->text(), text);
}

TEST(CommView, AnEditThatCannotBeSavedIsToldInOneMessage)
{
    OpenDocument open;
    auto& page = open.page<CommView>();
    // Not even the superuser can make a file there.
    open.config.set("QCAutoSaveDir", "/proc/");
    enter(page, "MissionId", "ALBERTO");
    ASSERT_EQ(open.errors.size(), 1);
    EXPECT_THAT(open.errors[0].toStdString(),
                AllOf(StartsWith("Veyra could not write 2 files:\ncannot write: /proc/dropWMO.txt"),
                      HasSubstr("\ncannot write: /proc/dropSummary.txt")));
}

TEST(CommView, FieldsRefuseWhatWouldBreakTheMessage)
{
    OpenDocument open(printKortu(drop()), {{"QCAutoSaveEnable", 0}});
    auto& page = open.page<CommView>();
    for (const char* name :
         {"OptIcao", "AbrHdrOvr", "ACagency", "MissionStorm", "MissionId", "AtcfId", "freeText"}) {
        auto& field = child<QLineEdit>(page, name);
        enter(field, "A=É");
        for (const char* pasted : {"\nB", "\rB", "B="})
            field.insert(pasted);
        EXPECT_EQ(field.text(), "A") << name;
    }
    EXPECT_THAT(open.products.names(), IsEmpty());
}

TEST(CommView, WritesCodeGroupsInCapitalsHoweverTheyAreTyped)
{
    const std::pair<const char*, const char*> fields[] = {
        {"OptIcao", "tbpb"},         {"AbrHdrOvr", "uzpn14"}, {"ACagency", "noaa2"},
        {"MissionStorm", "al041"},   {"MissionId", "beryl"},  {"AtcfId", "al042024"},
        {"freeText", "eyewall 045"},
    };
    const auto typedIn = [&](bool capitals) {
        auto open = std::make_unique<OpenDocument>();
        auto& page = open->page<CommView>();
        for (const auto& [name, text] : fields) {
            enter(page, name, capitals ? QString(text).toUpper() : text);
            EXPECT_EQ(child<QLineEdit>(page, name).text(), QString(text).toUpper()) << name;
        }
        choose(child<QComboBox>(page, "IcaoIndex"), "Own office");
        const std::string text = shownText(page);
        EXPECT_EQ(open->savedText("MissionStorm"), "AL041");
        return std::pair(text, open->products.read("dropWMO.txt"));
    };
    const auto [shown, saved] = typedIn(false);
    EXPECT_THAT(shown,
                AllOf(StartsWith("UZPN14 TBPB "), HasSubstr("\n61616 NOAA2 AL041 BERYL        OB 99\n"),
                      HasSubstr("\n62626 EYEWALL 045 "), HasSubstr(" ATCF AL042024 ")));
    EXPECT_EQ(saved, shown);
    EXPECT_EQ(shown.substr(shown.find('\n')), typedIn(true).first.substr(shown.find('\n')));
}

TEST(CommView, KeepsGroupsThatWereEditedByHand)
{
    OpenDocument open;
    auto& page = open.page<CommView>();
    open.editor().wmo()->findSection(WMOsection::nationalNumber)[0]->groups.back().modify("62626 BY HAND");
    page.update();
    enter(page, "MissionId", "ALBERTO");
    EXPECT_THAT(shownText(page), HasSubstr("ALBERTO      OB 99\n62626 BY HAND =\n"));
}

TEST(CommView, LeavesAnAscentAloneAndCopesWithoutAMessage)
{
    OpenDocument open(printCsv(ascent({.burstHeight = 3000})));
    const std::string coded = open.editor().wmo()->text();
    auto& page = open.page<CommView>();
    EXPECT_EQ(shownText(page), coded);
    EXPECT_FALSE(child<QWidget>(page, "IcaoIndex").isEnabled());
    EXPECT_TRUE(button(page, "Send").isEnabled());

    open.config.set("DisableKermit", 1);
    page.update();
    EXPECT_FALSE(button(page, "Send").isEnabled());

    open.config.set("DisableKermit", 0);
    open.config.set("DoWMO", 0);
    open.recompute();
    EXPECT_THAT(shownText(page), IsEmpty());
    EXPECT_FALSE(button(page, "Send").isEnabled());
}

TEST(CommView, MessageArrivesByteForByteEvenBesideAnEarlierOne)
{
    SerialLine line;
    OpenDocument open(printKortu(drop()), {{"TempAppendNNNN", 1}, {"CommPortIndex", 77}}, "a, exit 0, b.txt");
    line.plugInto(open, "/dev/ttyUSB1");
    auto& page = open.page<CommView>();
    EXPECT_EQ(child<QComboBox>(page, "CommPortIndex").currentText(), "/dev/ttyS0");
    EXPECT_EQ(child<QComboBox>(page, "BaudRateIndex").currentText(), "9600");
    choose(child<QComboBox>(page, "CommPortIndex"), "/dev/ttyUSB1");
    choose(child<QComboBox>(page, "BaudRateIndex"), "19200");
    EXPECT_EQ(open.savedValue("BaudRateIndex"), 3);

    for (const char* received : {"message.txt", "message.txt.0"}) {
        enter(page, "freeText", received);
        EXPECT_EQ(sendStatus(page), "");
        line.answerWith("rz");
        click(page, "Send");
        EXPECT_FALSE(button(page, "Send").isEnabled());
        ASSERT_TRUE(waitUntil([&] { return button(page, "Send").isEnabled(); }));
        EXPECT_TRUE(sendStatus(page).startsWith("Sent at "));
        EXPECT_EQ(line.inbox.read(received), shownText(page));
    }
    EXPECT_THAT(shownText(page), EndsWith("=\nNNNN"));
    EXPECT_THAT(open.dir.read("called"), AllOf(HasSubstr("set speed 19200,"), Not(HasSubstr("b.txt"))));
}

TEST(CommView, MessageThatDidNotGoOutIsReported)
{
    SerialLine line;
    OpenDocument open;
    auto& page = open.page<CommView>();
    const TempDir temporary;
    const ScopedEnv temporaryFolder("TMPDIR", temporary.path());

    const struct {
        const char* cause;
        std::function<void()> arrange;
        const char* reason;
    } cases[] = {
        {"no kermit", [&] { open.config.set("KermitPath", open.dir.file("absent")); },
         "could not be started"},
        {"kermit dies", [&] { useAsKermit(open, "kill -KILL $$"); }, "did not complete"},
        {"no such line", [&] { useAsKermit(open, R"(exec kermit "${@/ttyS0/absent}")"); }, "open /dev/ttyS0"},
        {"the receiver cancels",
         [&] {
             line.plugInto(open, "/dev/ttyS0");
             line.answerWith(R"(sh -c 'while printf "\30\30\30\30\30\30\30\30"; do sleep 0.1; done')");
         },
         "did not complete"},
        // Kermit and sz end with 0 then, and the receiver keeps its earlier file.
        {"the receiver skips it",
         [&] {
             line.inbox.write(ZmodemProcess::fileName, "kept\n");
             line.plugInto(open, "/dev/ttyS0");
             line.answerWith("rz -p");
         },
         "skipped it: a receiver that already holds a file of this name may keep its own.\n\nsz: skipped: "
         "message.txt"},
    };
    for (const auto& [cause, arrange, reason] : cases) {
        SCOPED_TRACE(cause);
        arrange();
        Dialogs dialogs;
        dialogs.press();
        click(page, "Send");
        ASSERT_TRUE(waitUntil([&] { return !dialogs.seen().empty(); }));
        EXPECT_THAT(dialogs.last().text.toStdString(), AllOf(HasSubstr("was not sent"), HasSubstr(reason)));
        EXPECT_EQ(sendStatus(page), "Not sent");
        EXPECT_THAT(temporary.names(), IsEmpty());
    }
    EXPECT_THAT(line.inbox.names(), testing::ElementsAre(ZmodemProcess::fileName));
    EXPECT_EQ(line.inbox.read(ZmodemProcess::fileName), "kept\n");
}

TEST(CommView, ClosingInATransferEndsKermitAndWhatItStarted)
{
    const TempDir notes;
    const QString lock = notes.file("lock").c_str();
    {
        OpenDocument open;
        useAsKermit(open, "cd '" + notes.path() + "'; flock lock sh -c 'touch started; sleep 600'; exit 1");
        click(open.page<CommView>(), "Send");
        ASSERT_TRUE(waitUntil([&] { return notes.has("started"); }));
    }
    EXPECT_EQ(QProcess::execute("flock", {"--timeout", "20", lock, "true"}), 0);
}

} // namespace
} // namespace veyra::test
