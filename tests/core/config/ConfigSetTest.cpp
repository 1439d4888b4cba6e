#include "core/config/VeyraConfigSet.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace veyra {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

struct Options : testing::Test {
    Registry registry;
    VeyraConfigSet config{registry};
};

TEST_F(Options, StartAtTheirBuiltInDefaults)
{
    const auto count = [&](bool (ConfigItem::*property)() const) {
        return std::ranges::count_if(config.items(),
                                     [&](const auto& entry) { return (entry.second.*property)(); });
    };
    EXPECT_EQ(config.items().size(), 184U);
    EXPECT_EQ(count(&ConfigItem::isNumeric), 150);
    EXPECT_EQ(count(&ConfigItem::isOutputAttribute), 73);
    EXPECT_EQ(count(&ConfigItem::isImmediateSave), 0);

    EXPECT_EQ(qcMode(config), QcMode::Normal);
    EXPECT_EQ(config.value("GPSPosBuddySlope"), 0.001);
    EXPECT_EQ(config.intValue("BufrOrigCenter"), 65535);
    EXPECT_EQ(config.text("DataDir"), "C:\\");
    EXPECT_EQ(config.getSetName(), "internal");
    EXPECT_FALSE(config.changed());
}

TEST_F(Options, UnknownNamesGiveTheFallbackAndAddNothing)
{
    EXPECT_FALSE(config.set("Nope", 1));
    EXPECT_FALSE(config.set("Nope", "text"));
    config.hold("Nope", 1);
    EXPECT_TRUE(isMissing(config.value("Nope")));
    EXPECT_EQ(config.intValue("Nope", 7), 7);
    EXPECT_TRUE(config.boolValue("Nope", true));
    EXPECT_EQ(config.text("Nope", "none"), "none");
    EXPECT_FALSE(config.exists("Nope"));

    EXPECT_EQ(config.value("BSN", 5), 0);
    EXPECT_EQ(config.text("DoQC", "none"), "");
}

TEST_F(Options, NumbersReadAsIntegersAndSwitches)
{
    const struct {
        double value;
        int integer;
        bool on;
    } cases[] = {{2.9, 2, true}, {-2.9, -2, true},      {0.5, 0, true},        {0, 0, false},
                 {NAN, 0, true}, {1e99, INT_MAX, true}, {-1e99, INT_MIN, true}};
    for (const auto& c : cases) {
        config.set("WindSats", c.value);
        EXPECT_EQ(config.intValue("WindSats"), c.integer) << c.value;
        EXPECT_EQ(config.boolValue("WindSats"), c.on) << c.value;
    }
}

TEST_F(Options, ATypedValueIsTakenOnlyWhereTheOptionCanHoldIt)
{
    const struct {
        const char* name;
        const char* text;
        double value; ///< after it; for a refused text, what the option held before
        const char* refusal;
    } cases[] = {
        {"DoQC", "2", 2, ""},
        {"DoQC", "7", 1, "Value provided: 7 is not one of the choices of DoQC: 0 to 3"},
        {"DoQC", "-1", 1, "Value provided: -1 is not one of the choices of DoQC: 0 to 3"},
        {"DoQC", "1.5", 1, "Value provided: 1.5 is not one of the choices of DoQC: 0 to 3"},
        {"DoQC", "1e3", 1, "Value provided: 1e3 is not a valid numeric input for this config set item: DoQC"},
        {"DoQC", "", 1, "Value provided:  is not a valid numeric input for this config set item: DoQC"},
        {"DropsondeHitSfc", "false", 0, ""},
        {"DropsondeHitSfc", "2", 1, "Value provided: 2 is not one of the choices of DropsondeHitSfc: 0 to 1"},
        // The last rate and port of the Comm page's lists, and one beyond each.
        {"BaudRateIndex", "6", 6, ""},
        {"BaudRateIndex", "7", 2, "Value provided: 7 is not one of the choices of BaudRateIndex: 0 to 6"},
        {"CommPortIndex", "9", 9, ""},
        {"CommPortIndex", "10", 0, "Value provided: 10 is not one of the choices of CommPortIndex: 0 to 9"},
        // The observation numbers that the 61616 group can say, and a centre of the two octets of BUFR.
        {"ObsNum", "1", 1, ""},
        {"ObsNum", "98", 98, ""},
        {"ObsNum", "0", 99, "Value provided: 0 is not one of the choices of ObsNum: 1 to 99"},
        {"ObsNum", "-5", 99, "Value provided: -5 is not one of the choices of ObsNum: 1 to 99"},
        {"ObsNum", "100", 99, "Value provided: 100 is not one of the choices of ObsNum: 1 to 99"},
        {"ObsNum", "1000", 99, "Value provided: 1000 is not one of the choices of ObsNum: 1 to 99"},
        {"BufrOrigCenter", "74", 74, ""},
        {"BufrOrigCenter", "65536", 65535,
         "Value provided: 65536 is not one of the choices of BufrOrigCenter: 0 to 65535"},
        {"BufrOrigCenter", "-1", 65535,
         "Value provided: -1 is not one of the choices of BufrOrigCenter: 0 to 65535"},
        {"PlotPixelsX", "2000", 2000, ""},
        {"PlotPixelsX", "0", 1000, "Value provided: 0 is not one of the choices of PlotPixelsX: 32 to 2000"},
        {"PresOffset", "-5.5", -5.5, ""},
        {"PresOffset", "nan", 0,
         "Value provided: nan is not a valid numeric input for this config set item: "
         "PresOffset"},
        {"Nope", "1", missingValue, "Option name: Nope is not a valid config set item."},
    };
    for (const auto& [name, text, value, refusal] : cases) {
        SCOPED_TRACE(std::string(name) + "=" + text);
        Registry fresh;
        VeyraConfigSet options(fresh);
        EXPECT_EQ(options.setFromText(name, text), refusal);
        EXPECT_EQ(options.value(name), value);
        EXPECT_EQ(options.changed(), *refusal == '\0');
    }
    EXPECT_EQ(config.setFromText("Agency", "NOAA AOC"), "");
    EXPECT_EQ(config.text("Agency"), "NOAA AOC");
}

TEST_F(Options, ChangedMeansDifferentFromTheLastSave)
{
    config.set("WindSats", 8);
    EXPECT_TRUE(config.changed());
    config.set("WindSats", 6);
    EXPECT_FALSE(config.changed());

    config.add("Local", "a", {.immediateSave = true});
    config.set("Local", "b");
    config.set("BSN", "72469");
    EXPECT_TRUE(config.save(true));
    EXPECT_FALSE(config.find("Local")->changed());
    EXPECT_TRUE(config.find("BSN")->changed());
    EXPECT_TRUE(config.save(false));
    EXPECT_FALSE(config.changed());

    config.restoreDefault();
    EXPECT_EQ(config.text("BSN"), "99999");
    EXPECT_EQ(registry.getText("BSN", "").value, "99999");
    EXPECT_TRUE(config.changed());
}

TEST_F(Options, OnlyBoundOptionsReachTheRegistry)
{
    config.set("WindSats", 8);
    config.set("ObsNum", 12);
    VeyraConfigSet second(registry);
    EXPECT_EQ(second.value("WindSats"), 8);
    EXPECT_EQ(second.value("ObsNum"), 99);
    EXPECT_EQ(registry.getText("WindSats", "apart").value, "apart");

    second.add("WindSats", 3);
    EXPECT_EQ(second.value("WindSats"), 3);
    second.remove("WindSats");
    EXPECT_FALSE(second.exists("WindSats"));
}

TEST_F(Options, AHeldValueIsSeenButNeverStored)
{
    config.hold("DoQC", 2);
    config.set("DoQC", 2);
    config.restoreDefault();
    EXPECT_EQ(qcMode(config), QcMode::Pass);
    EXPECT_EQ(config.items().at("DoQC").value(), 2);
    EXPECT_FALSE(config.changed());
    config.save(false);
    EXPECT_EQ(qcMode(VeyraConfigSet(registry)), QcMode::Normal);

    config.release("DoQC");
    EXPECT_EQ(qcMode(config), QcMode::Normal);
    EXPECT_FALSE(config.changed());
}

TEST_F(Options, AnotherValueEndsAHold)
{
    for (const double chosen : {1, 3}) {
        config.hold("DoQC", 2);
        config.set("DoQC", chosen);
        EXPECT_EQ(config.value("DoQC"), chosen);
        EXPECT_EQ(config.changed(), chosen != 1);
    }
}

TEST(ConfigSet, DumpsInNameOrder)
{
    Registry registry;
    ConfigSet config(registry);
    config.add("b", 676, {.regGet = true});
    config.add("a", "text");
    EXPECT_THAT(config.dump(),
                ElementsAre("Config Item a: val:text regGet: 0\0"s, "Config Item b: val:7e+02 regGet: 1\0"s));
}

TEST(Registry, InMemoryHasOneSetWhateverItIsTold)
{
    Registry registry;
    registry.setActive1SetName("other");
    EXPECT_TRUE(registry.cloneSet("internal", "other"));
    EXPECT_FALSE(registry.useSet("other"));
    EXPECT_EQ(registry.getActive1SetName(), "internal");
    EXPECT_THAT(registry.getSetNames(), ElementsAre("internal"));
}

TEST(QcMode, ConvertsToAndFromItsName)
{
    int number = 0;
    for (const char* name : {"none", "normal", "pass", "tddrybias"}) {
        EXPECT_EQ(VeyraConfigSet::stringToDoqc(name), QcMode(number));
        EXPECT_EQ(VeyraConfigSet::doqcToString(QcMode(number++)), name);
    }
    EXPECT_EQ(VeyraConfigSet::doqcToString(QcMode(4)), "none");
    EXPECT_EQ(VeyraConfigSet::doqcToString(QcMode(-1)), "none");
    EXPECT_THAT([] { (void)VeyraConfigSet::stringToDoqc("Normal"); },
                testing::ThrowsMessage<std::runtime_error>("not a recognized qc mode: Normal"s));
}

TEST(DecimalFromString, TakesPlainDecimalsOnly)
{
    const std::pair<const char*, double> good[] = {{"12", 12}, {"-1.5", -1.5}, {"+.5", 0.5}, {"007", 7}};
    for (const auto& [text, value] : good)
        EXPECT_EQ(decimal_from_string(text), value) << text;
    for (const char* text : {"", " 1", "1 ", "1e5", "0x10", "1-2", "1.2.3", ".", "-", "+-1", "++1"})
        EXPECT_EQ(decimal_from_string(text), std::nullopt) << text;
    EXPECT_EQ(decimal_from_string(std::string(400, '9')), std::nullopt);
}

} // namespace
} // namespace veyra
