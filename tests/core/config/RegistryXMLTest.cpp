#include "core/config/RegistryXML.h"

#include "core/config/VeyraConfigSet.h"
#include "core/util/Files.h"
#include "core/util/Strings.h"
#include "support/Environment.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

namespace veyra {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string option(const std::string& attributes, const std::string& current, const std::string& byDefault)
{
    return "<option " + attributes + "><current>" + current + "</current><default>" + byDefault +
           "</default></option>";
}

std::string set(const std::string& name, const std::string& options)
{
    return "<set name='" + name + "'>" + options + "</set>";
}

std::string document(const std::string& sets, const std::string& active = "<active1>a</active1>")
{
    return "<veyraConfig>" + active + sets + "</veyraConfig>";
}

std::string textDocument(const std::string& current)
{
    return document(set("a", option("name='T' type='string'", current, "")));
}

const std::string mass = option("name='Mass' type='numeric'", "10", "20");
const std::string folder = option("name='Dir' type='string' immediate='true'", "/old", "");
const std::string twoSets =
    document(set("a", mass + folder) + "<!-- kept -->" + set("b", option("name='Mass'", "30", "30")),
             "<active1>a</active1><active2>b</active2>");

struct XmlStore : testing::Test {
    RegistryXML open(const std::string& xml) const { return RegistryXML(dir.write("veyra.xml", xml)); }
    RegistryXML reopen(const std::string& active = "") const { return RegistryXML(path, active); }
    std::string file() const { return dir.read("veyra.xml"); }

    test::TempDir dir;
    std::string path = dir.file("veyra.xml");
};

TEST_F(XmlStore, RefusesUnusableFiles)
{
    EXPECT_EQ(reopen().status(), 2);
    for (const std::string& xml : {
             std::string(),
             twoSets.substr(0, 100),
             replaceAll(twoSets, "veyraConfig", "other"),
             document(set("a", mass), ""),
             document(set("a", mass), "<active1/>"),
             document(set("b", mass)),
             document(set("a", "<option/>")),
             textDocument("Jos\xe9"),
         }) {
        RegistryXML store = open(xml);
        EXPECT_EQ(store.status(), 2) << xml;
        store.setActive1SetName("b");
        EXPECT_FALSE(store.save(false));
        EXPECT_EQ(file(), xml);
    }
    open(twoSets);
    EXPECT_EQ(reopen("c").status(), 2);
}

TEST_F(XmlStore, FindsTheActiveSets)
{
    const std::string sets = set("b", mass) + "<group>" + set("a", mass) + "</group>";
    const struct {
        std::string xml;
        const char* active1;
        const char* active2;
    } cases[] = {
        {document(sets, "<active>\n b\n</active>"), "b", ""},
        {document(sets, "<active>b</active><active1>a</active1><active2/>"), "a", ""},
        {"<outer>" + document(sets, "<active1>a</active1><active2>gone</active2>") + "</outer>", "a", "gone"},
        {"<!DOCTYPE veyraConfig SYSTEM 'veyra.dtd'>" + document(sets), "a", ""},
    };
    for (const auto& c : cases) {
        const RegistryXML store = open(c.xml);
        EXPECT_EQ(store.status(), 0) << c.xml;
        EXPECT_EQ(store.getActive1SetName(), c.active1) << c.xml;
        EXPECT_EQ(store.getActive2SetName(), c.active2) << c.xml;
        EXPECT_THAT(store.getSetNames(), ElementsAre("a", "b"));
    }
}

TEST_F(XmlStore, ReadsNumbersByTheirType)
{
    using enum Option::OPTION_TYPE;
    const struct {
        std::string type;
        const char* current;
        double value;
        Option::OPTION_TYPE readAs;
    } cases[] = {
        {"type='numeric'", "\n 1013.25 ", 1013.25, Numeric},
        {"type='numeric'", "", 7, Numeric},
        {"type='numeric'", "many", 0, Numeric},
        {"type='numeric'", "nan", 0, Numeric},
        {"type='numeric'", "<!-- 1 -->2", 2, Numeric},
        {"type='bool'", "true", 1, Bool},
        {"type='bool'", "1", 0, Bool},
        {"type='Bool'", "true", 0, String},
        {"", "3", 3, Numeric},
    };
    for (const auto& c : cases) {
        RegistryXML store = open(document(set("a", option("name='X' " + c.type, c.current, "7"))));
        EXPECT_EQ(store.getDouble("X", -1).value, c.value) << c.type << c.current;
        EXPECT_EQ(store.getOptionType("X"), c.readAs) << c.type;
    }
}

TEST_F(XmlStore, AnOptionWithoutTypeKeepsItsTextsThroughASave)
{
    RegistryXML store = open(document(set("a", mass + option("name='DoQC'", "0", "1"))));
    ConfigSet config(store);
    config.add("DoQC", 1, {.regGet = true});
    config.add("Mass", 0, {.regGet = true});
    config.set("Mass", 11);
    ASSERT_TRUE(config.save(false));

    const auto doQC = reopen().getDouble("DoQC", -1);
    EXPECT_EQ(doQC.value, 0);
    EXPECT_EQ(doQC.defaultValue, 1);
    EXPECT_EQ(reopen().getOptionType("DoQC"), Option::OPTION_TYPE::Numeric);
}

TEST_F(XmlStore, SavesImmediateOptionsOrAll)
{
    RegistryXML store = open(twoSets);
    store.set("Mass", 12.5);
    store.set("Unknown", 1);
    EXPECT_TRUE(store.save(true));
    EXPECT_EQ(file(), twoSets);

    store.set("Dir", "/new");
    EXPECT_TRUE(store.save(true));
    EXPECT_EQ(reopen().getText("Dir", "").value, "/new");
    EXPECT_EQ(reopen().getDouble("Mass", 0).value, 10);

    EXPECT_TRUE(store.save(false));
    EXPECT_THAT(file(), HasSubstr("<current>12.500000</current><default>20</default>"));
    EXPECT_THAT(file(), HasSubstr("<!-- kept -->"));
    EXPECT_THAT(file(), Not(HasSubstr("Unknown")));
    EXPECT_EQ(reopen("b").getDouble("Mass", 0).value, 30);

    std::filesystem::remove(path);
    EXPECT_TRUE(store.save(false));
    EXPECT_FALSE(dir.has("veyra.xml"));
}

TEST_F(XmlStore, FillsEmptyAndMissingValueElements)
{
    RegistryXML store =
        open(document(set("a", option("name='On' type='bool'", "", "false") + "<option name='N'/>")));
    store.set("On", 0.5);
    store.set("N", 4);
    ASSERT_TRUE(store.save(false));
    EXPECT_THAT(file(), HasSubstr("<current>true</current>"));
    EXPECT_EQ(reopen().getDouble("N", 0).value, 4);
}

TEST_F(XmlStore, AMissingOptionReachesTheFileWithTheNextChange)
{
    RegistryXML store = open(twoSets);
    EXPECT_EQ(store.getDouble("New", 2.5).value, 2.5);
    EXPECT_EQ(store.getDouble("New", 9).value, 2.5);
    EXPECT_TRUE(store.save(false));
    EXPECT_EQ(file(), twoSets);

    store.set("New", 3);
    store.set("Dir", "/new");
    EXPECT_TRUE(store.save(true));
    EXPECT_THAT(file(), HasSubstr(option(R"(name="New" type="numeric")", "2.500000", "2.500000")));

    std::ostringstream dump;
    store.dump(dump);
    EXPECT_THAT(dump.str(), HasSubstr("a New numeric current: 3.000000 default: 2.500000\n"));
}

TEST_F(XmlStore, AnyTextSurvivesOrBecomesValid)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/home/José 🎈", "/home/José 🎈"},
        {"UTF-16", "UTF-16"},
        {"<a> & \"b\" ]]>", "<a> & \"b\" ]]>"},
        {std::string("a\1b\0c\nd\te\uffff.", 13), "a b c d\te ."},
        {"Jos\xe9 \xc0\x80 \xed\xa0\x80 \xe2\x82", "Jos\ufffd \ufffd\ufffd \ufffd\ufffd\ufffd \ufffd\ufffd"},
        {"", ""},
    };
    for (const auto& [written, read] : cases) {
        RegistryXML store = open(twoSets);
        store.set("Dir", written);
        ASSERT_TRUE(store.save(true));
        EXPECT_EQ(reopen().getText("Dir", "unusable").value, read);
    }

    RegistryXML latin = open("<?xml version='1.0' encoding='ISO-8859-1'?>" + textDocument("Jos\xe9"));
    ASSERT_TRUE(latin.saveAs(dir.file("copy.xml"), false));
    EXPECT_EQ(RegistryXML(latin.path()).getText("T", "").value, "José");
    EXPECT_THAT(dir.read("copy.xml"), HasSubstr("José"));
}

TEST_F(XmlStore, NumbersIgnoreTheLocale)
{
    const test::GermanLocale german;
    RegistryXML store = open(twoSets);
    store.set("Mass", 1013.25);
    ASSERT_TRUE(store.save(false));
    EXPECT_THAT(file(), HasSubstr("1013.250000"));
    EXPECT_EQ(reopen().getDouble("Mass", 0).value, 1013.25);
}

TEST_F(XmlStore, OpensNothingExternal)
{
    const std::string secret = dir.write("secret", "secret");
    const std::string dtd = dir.write("other.dtd", "<!ATTLIST option immediate CDATA 'true'>");
    RegistryXML store =
        open("<!DOCTYPE veyraConfig SYSTEM '" + dtd + "' [<!ENTITY own 'x'><!ENTITY s SYSTEM '" + secret +
             "'>]>" + textDocument("&own;[&s;]"));
    EXPECT_EQ(store.getText("T", "").value, "x[]");
    EXPECT_FALSE(store.getText("T", "").immediate);

    store.set("T", "y");
    ASSERT_TRUE(store.save(false));
    EXPECT_EQ(reopen().getText("T", "").value, "y");
}

TEST_F(XmlStore, LimitsEntityExpansion)
{
    const auto repeated = [](const std::string& text, int count) {
        return joined(std::vector<std::string>(count, text), "");
    };
    std::string nested = "<!DOCTYPE veyraConfig [<!ENTITY e0 'x'>";
    for (int i = 0; i < 5; ++i)
        nested +=
            "<!ENTITY e" + std::to_string(i + 1) + " '" + repeated("&e" + std::to_string(i) + ";", 10) + "'>";

    EXPECT_EQ(open(nested + "]>" + textDocument("&e5;")).status(), 2);
    EXPECT_EQ(open(nested + "<!ATTLIST set x CDATA '&e5;'>]>" + twoSets).status(), 2);
    EXPECT_EQ(open("<!DOCTYPE veyraConfig [<!ENTITY e 'x'>]>" + textDocument(repeated("&e;", 5000))).status(),
              2);
}

TEST_F(XmlStore, AFailedSaveIsReportedAndTriedAgain)
{
    const std::string inFolder = dir.write("folder/veyra.xml", twoSets);
    RegistryXML store(inFolder);
    ConfigSet config(store);
    config.add("Mass", 0, {.regGet = true});
    config.set("Mass", 11);
    store.cloneSet("a", "c");

    std::filesystem::remove_all(dir.file("folder"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(config.save(false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to write the configuration file " + inFolder + "\n");
    EXPECT_TRUE(config.changed());

    dir.write("folder/veyra.xml", twoSets);
    EXPECT_TRUE(config.save(false));
    EXPECT_FALSE(config.changed());
    RegistryXML saved(inFolder);
    EXPECT_EQ(saved.getDouble("Mass", 0).value, 11);
    EXPECT_THAT(saved.getSetNames(), ElementsAre("a", "b", "c"));
}

TEST_F(XmlStore, SaysWhyAFileCannotBeUsed)
{
    const std::pair<std::string, std::string> cases[] = {
        {twoSets.substr(0, 100), "it is not valid XML (line 1, column 101: "},
        {"<veyraConfig><active1>a</active1>\n<set name='a'>" + mass + "</sett></veyraConfig>",
         "it is not valid XML (line 2, column "},
        {document(set("a", mass), ""), "it names no active set"},
        {document(""), "it holds no configuration set"},
        {document(set("b", mass)), "it has no set \"a\""},
    };
    for (const auto& [xml, problem] : cases) {
        EXPECT_THAT(open(xml).problem(), testing::StartsWith(problem)) << xml;
        EXPECT_THAT(RegistryXML::problemOf(path), testing::StartsWith(problem)) << xml;
    }
    EXPECT_EQ(open(twoSets).problem(), "");
    std::filesystem::remove(path);
    EXPECT_EQ(RegistryXML::problemOf(path), "it cannot be read (No such file or directory)");
}

TEST_F(XmlStore, NeverWritesOverAFileThatBecameUnusableAndTakesItUpWhenItIsMended)
{
    RegistryXML store = open(twoSets);
    store.set("Mass", 11);
    const std::string halfEdited = replaceAll(twoSets, "</veyraConfig>", "<set name='d'><opt");
    for (const std::string& spoilt : {halfEdited, std::string()}) {
        dir.write("veyra.xml", spoilt);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.save(false));
        EXPECT_THAT(
            testing::internal::GetCapturedStderr(),
            AllOf(HasSubstr(path), HasSubstr(spoilt.empty() ? "it is empty" : "it is not valid XML")));
        EXPECT_EQ(file(), spoilt);
    }
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(store.save(false));
    EXPECT_TRUE(std::filesystem::is_empty(path));
    std::filesystem::remove(path);

    // The user's own changes in the mended file stay.
    dir.write("veyra.xml", replaceAll(twoSets, "/old", "/mended"));
    EXPECT_TRUE(store.save(false));
    EXPECT_EQ(reopen().getDouble("Mass", 0).value, 11);
    EXPECT_EQ(reopen().getText("Dir", "").value, "/mended");

    // A file that is gone takes nothing with it, and comes back.
    store.set("Mass", 12);
    std::filesystem::remove(path);
    EXPECT_TRUE(store.save(false));
    EXPECT_EQ(reopen().getDouble("Mass", 0).value, 12);
}

TEST_F(XmlStore, AWriteThatFailsHalfWayLeavesTheOldFile)
{
    RegistryXML store = open(twoSets);
    store.set("Mass", 11);
    testing::internal::CaptureStderr();
    {
        const test::FileSizeLimit noRoomToGrow(twoSets.size());
        EXPECT_FALSE(store.save(false));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to write the configuration file " + path + "\n");
    EXPECT_EQ(file(), twoSets);
    EXPECT_EQ(reopen().getDouble("Mass", 0).value, 10);
    EXPECT_THAT(dir.names(), ElementsAre("veyra.xml"));

    EXPECT_TRUE(store.save(false));
    EXPECT_EQ(reopen().getDouble("Mass", 0).value, 11);
}

TEST_F(XmlStore, StoresOverOneFileKeepEachOthersChanges)
{
    RegistryXML window = open(twoSets);
    RegistryXML manager = reopen();
    manager.set("Mass", 11);
    manager.cloneSet("a", "c");
    manager.deleteSet("b");
    manager.setActive1SetName("c");
    manager.setActive2SetName("a");
    ASSERT_TRUE(manager.save(false));

    window.set("Dir", "/new");
    ASSERT_TRUE(window.useSet("b"));
    window.set("Mass", 31);
    ASSERT_TRUE(window.save(false));

    RegistryXML result = reopen();
    EXPECT_THAT(result.getSetNames(), ElementsAre("a", "c"));
    EXPECT_EQ(result.getActive1SetName(), "c");
    EXPECT_EQ(result.getActive2SetName(), "a");
    EXPECT_EQ(result.getDouble("Mass", 0).value, 10) << "a clone has the values last saved";
    EXPECT_EQ(reopen("a").getDouble("Mass", 0).value, 11);
    EXPECT_EQ(reopen("a").getText("Dir", "").value, "/new");
}

TEST_F(XmlStore, AStaleStoreLeavesTheFileUsable)
{
    RegistryXML deleting = open(twoSets);
    RegistryXML choosing = reopen("b");
    RegistryXML late = reopen("b");
    ASSERT_TRUE(choosing.save(false));
    deleting.deleteSet("b");
    ASSERT_TRUE(deleting.save(false));
    EXPECT_EQ(reopen().getActive1SetName(), "a");

    late.cloneSet("b", "c");
    ASSERT_TRUE(late.save(false));
    EXPECT_EQ(reopen().getActive1SetName(), "a");
    EXPECT_EQ(reopen("c").getDouble("Mass", 0).value, 30);
}

TEST_F(XmlStore, OnlyAFullSaveStoresAnActiveSetAndOnlyOneThatExists)
{
    open(document(set("a", mass) + set("b", folder)));
    RegistryXML store = reopen("b");
    store.set("Dir", "/new");
    ASSERT_TRUE(store.save(true));
    EXPECT_EQ(reopen().getActive1SetName(), "a");
    ASSERT_TRUE(store.save(false));
    EXPECT_EQ(reopen().getActive1SetName(), "b");

    store.setActive1SetName("typo");
    store.setActive2SetName("a");
    EXPECT_EQ(store.getDouble("Mass", 5).value, 5);
    ASSERT_TRUE(store.save(false));
    EXPECT_EQ(reopen().getActive1SetName(), "b");
    EXPECT_THAT(file(), Not(HasSubstr("active2")));
}

TEST_F(XmlStore, UsingAnotherSetNeverChangesTheActiveNames)
{
    const RegistryXML original = open(twoSets);
    RegistryXML store = original;
    EXPECT_FALSE(store.useSet(""));
    ASSERT_TRUE(store.useSet(store.getActive2SetName()));
    ConfigSet config(store);
    config.add("Mass", 0, {.regGet = true});
    EXPECT_EQ(config.getSetName(), "b");
    EXPECT_EQ(config.value("Mass"), 30);
    EXPECT_EQ(original.workingSetName(), "a");

    config.set("Mass", 31);
    ASSERT_TRUE(config.save(false));
    EXPECT_EQ(reopen().getActive1SetName(), "a");
    EXPECT_EQ(reopen("b").getDouble("Mass", 0).value, 31);
}

TEST_F(XmlStore, ASetNamedTwiceIsOneSet)
{
    RegistryXML store = open(document(set("b", mass + folder) + set("a", mass) +
                                      set("b", option("name='Mass' type='numeric'", "99", "20"))));
    EXPECT_FALSE(store.cloneSet("b", "a"));
    EXPECT_FALSE(store.cloneSet("none", "c"));
    EXPECT_FALSE(store.deleteSet("none"));
    EXPECT_TRUE(store.cloneSet("b", "c"));
    EXPECT_TRUE(store.deleteSet("b"));
    ASSERT_TRUE(store.save(true));

    RegistryXML clone = reopen("c");
    EXPECT_THAT(clone.getSetNames(), ElementsAre("a", "c"));
    EXPECT_EQ(clone.getDouble("Mass", 0).value, 99);
    EXPECT_TRUE(clone.getText("Dir", "").immediate);
}

TEST_F(XmlStore, TheDefaultFileDiffersFromTheBuiltInOptionsOnlyWhereMeant)
{
    RegistryXML store = open(readFile(DEFAULT_CONFIG).value());
    EXPECT_EQ(store.getActive1SetName(), "operational-dropsonde");
    EXPECT_EQ(store.getActive2SetName(), "descending-NILP");
    ASSERT_THAT(store.getSetNames(),
                ElementsAre("descending-NILP", "kestrovane", "mini-dropsonde", "operational-dropsonde",
                            "research-dropsonde", "sample", "upsonde-10s", "upsonde-1s"));

    Registry memory;
    VeyraConfigSet expected(memory);
    expected.add(batchOptions());
    for (const OptionDefinition& product : batchOptions().subspan(1))
        expected.set(product.name, 0);
    expected.set("BatchSaveDir", "C:/");
    expected.set("xyGraphWdirAuto", 0);
    expected.set("KermitPath", "/usr/bin/kermit");

    for (const std::string& setName : store.getSetNames()) {
        ASSERT_TRUE(store.useSet(setName));
        EXPECT_EQ(store.getOptionType("DoLevels"), Option::OPTION_TYPE::Bool);
        VeyraConfigSet config(store);
        config.add(batchOptions());
        int immediate = 0;
        for (const auto& [name, item] : config.items()) {
            const bool widened = setName == "upsonde-10s" && name.ends_with("WL") && name != "TropSmoothWL";
            EXPECT_EQ(item.value(), widened ? 40 : expected.value(name)) << setName << ' ' << name;
            EXPECT_EQ(item.text(), expected.text(name)) << setName << ' ' << name;
            immediate += item.isImmediateSave();
        }
        EXPECT_EQ(immediate, 51 + 15);
        config.restoreDefault();
        EXPECT_FALSE(config.changed());
    }
}

TEST_F(XmlStore, TheDefaultFileKeepsItsVersionLineThroughASave)
{
    RegistryXML store = open(readFile(DEFAULT_CONFIG).value());
    store.set("TdryOffset", 1);
    ASSERT_TRUE(store.save(false));
    EXPECT_THAT(file(), HasSubstr("@version: 2.15\n"));
    EXPECT_THAT(file(), testing::StartsWith(
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE veyraConfig>\n<!--"));
}

} // namespace
} // namespace veyra
