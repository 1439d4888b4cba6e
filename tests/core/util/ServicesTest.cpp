#include "core/util/DCapture.h"
#include "core/util/Files.h"
#include "core/util/RevisionInfo.h"
#include "core/util/StatusAgent.h"
#include "core/util/UnfinishedFile.h"
#include "core/util/WholeLines.h"
#include "support/Environment.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sstream>

namespace veyra {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(Files, ReportsWhatCannotBeReadOrWritten)
{
    const test::TempDir dir;
    EXPECT_EQ(readFile(dir.write("empty", "")), "");
    EXPECT_EQ(readFile(dir.file("absent")), std::nullopt);
    EXPECT_EQ(readFile(dir.path()), std::nullopt);
    for (const auto& [path, reason] : {std::pair{std::string("/dev/full"), ENOSPC},
                                       {dir.file("no/folder"), ENOENT},
                                       {dir.path(), EISDIR}}) {
        errno = 0;
        EXPECT_FALSE(writeFile(path, "x")) << path;
        EXPECT_EQ(errno, reason) << path;
        EXPECT_FALSE(replaceFile(path, "x")) << path;
    }
    EXPECT_THAT(dir.names(), ElementsAre("empty"));
}

TEST(Files, ReplacingKeepsLinkAndPermissions)
{
    const test::TempDir dir;
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(dir.write("real", "old"), ownerOnly);
    fs::create_symlink("real", dir.file("link"));

    ASSERT_TRUE(replaceFile(dir.file("link"), "new"));
    EXPECT_EQ(dir.read("real"), "new");
    EXPECT_EQ(fs::status(dir.file("real")).permissions(), ownerOnly);
    EXPECT_THAT(dir.names(), ElementsAre("link", "real"));
}

TEST(Files, ReplacingLeavesTheOldFileWhenTheDiskFills)
{
    const test::TempDir dir;
    const std::string path = dir.write("file", "old");
    {
        const test::FileSizeLimit tenBytes(10);
        EXPECT_FALSE(replaceFile(path, "more than there is room for"));
        errno = 0;
        EXPECT_FALSE(writeFile(path, "more than there is room for"));
        EXPECT_EQ(errno, EFBIG);
    }
    EXPECT_EQ(dir.read("file"), "old");
    EXPECT_THAT(dir.names(), ElementsAre("file"));
}

TEST(Files, NamesWhatIsThereWhenItIsNotARegularFile)
{
    const test::TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir.file("link"));
    const std::pair<std::string, const char*> cases[] = {
        {dir.write("file", ""), ""},        {dir.file("absent"), ""},           {dir.path(), "a directory"},
        {dir.file("pipe"), "a named pipe"}, {dir.file("link"), "a named pipe"}, {"/dev/null", "a device"},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(specialFileKind(path), kind) << path;
}

TEST(Files, ParentPath)
{
    for (const auto& [path, parent] :
         {std::pair{"/a/b/c", "/a/b/"}, {"/a/b/c/", "/a/b/"}, {"c", ""}, {"/", "/"}, {"a\\b", "a\\"}})
        EXPECT_EQ(parentPath(path), parent) << path;
}

TEST(Files, ConfigurationDirectoryComesBeforeWorkingDirectory)
{
    const test::TempDir configured, working;
    const test::ScopedEnv variable("VEYRACONFIG", configured.path());
    const test::ScopedWorkingDir here(working.path());
    std::string path;
    EXPECT_FALSE(checkVeyraFile(path, "veyra.xml"));

    working.write("veyra.xml", "");
    EXPECT_TRUE(checkVeyraFile(path, "veyra.xml"));
    EXPECT_EQ(path, "./veyra.xml");

    configured.write("veyra.xml", "");
    EXPECT_TRUE(checkVeyraFile(path, "veyra.xml"));
    EXPECT_EQ(path, configured.file("veyra.xml"));
}

TEST(UnfinishedFile, AStopSignalRemovesWhatIsUnfinishedAndStillEndsTheProcess)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const test::TempDir dir;
        const auto writeAndStop = [&] {
            UnfinishedFile::removeOnStopSignals();
            UnfinishedFile unfinished;
            unfinished.name(dir.write("unfinished", "half"));
            UnfinishedFile renamed;
            renamed.name(dir.file("renamed"));
            renamed.forget();
            // Another product has since taken the name.
            dir.write("renamed", "whole");
            std::raise(signal);
        };
        EXPECT_EXIT(writeAndStop(), testing::KilledBySignal(signal), "") << signal;
        EXPECT_THAT(dir.names(), ElementsAre("renamed")) << signal;
    }
}

TEST(RevisionInfo, OnlyAReleaseHasAVersionCode)
{
    EXPECT_EQ(RevisionInfo::derive_aev("V1.0.0"), "10000");
    EXPECT_EQ(RevisionInfo::derive_aev("V1.12.3"), "11203");
    for (const char* other : {"", "V", "V10.0.6", "V1.0.0M", "V1.0.0-3-g1a2b", "1.0.0", "V1.0", "V1..6"})
        EXPECT_EQ(RevisionInfo::derive_aev(other), "/////") << other;
}

TEST(StatusAgentCout, RepeatsTheStepBeforeItsProgress)
{
    std::ostringstream out;
    StatusAgentCout agent(out);
    agent.SetStatus("A");
    agent.AppendStatus("B");
    EXPECT_EQ(out.str(), "\nA\nAB\n");
}

/// What has reached the pipe so far.
std::string drain(int fd)
{
    std::string text;
    char buffer[256];
    for (ssize_t got = 0; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

TEST(WholeLines, WritesALineOnlyOnceItHasEndedAndTheRestAtTheEnd)
{
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    {
        WholeLines lines(ends[1]);
        std::ostream out(&lines);
        out << std::unitbuf << "*** Warn"
            << "ing: " << 42;
        EXPECT_EQ(drain(ends[0]), "");
        out << "\nsecond\nthi" << std::flush;
        EXPECT_EQ(drain(ends[0]), "*** Warning: 42\nsecond\n");

        // A step ends the line begun before it, and is written when the next begins.
        StatusAgentCout status(out);
        status.SetStatus("step");
        EXPECT_EQ(drain(ends[0]), "thi\n");
        status.SetStatus("next");
        EXPECT_EQ(drain(ends[0]), "step\n");
    }
    EXPECT_EQ(drain(ends[0]), "next\n");
    close(ends[0]);
    close(ends[1]);
}

TEST(DCapture, WritesOneFileAndOnlyWhileOn)
{
    const test::TempDir dir;
    const test::ScopedWorkingDir here(dir.path());
    DCapture::dcout << "dropped";
    EXPECT_TRUE(dir.names().empty());

    for (const bool on : {true, false, true, false}) {
        DCapture::enable(on);
        DCapture::dcout.precision(3);
        DCapture::dcout << (on ? "on " : "off ") << 1.23456 << "\n"
                        << std::flush<char, std::char_traits<char>>;
    }
    ASSERT_THAT(dir.names(), ElementsAre(testing::MatchesRegex("VeyraDebug-[-0-9]{17}\\.txt")));
    EXPECT_EQ(dir.read(DCapture::instance()->fileName()), "on 1.23\non 1.23\n");
}

} // namespace
} // namespace veyra
