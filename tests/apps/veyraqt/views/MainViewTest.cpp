#include "apps/veyraqt/views/MainView.h"

#include "apps/veyraqt/views/OpenDocument.h"
#include "core/model/Series.h"
#include "core/readers/SeriesId.h"
#include "core/util/Numbers.h"
#include "support/gui/Harness.h"

#include <QLabel>
#include <QLineEdit>

namespace veyra::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

QString shown(const QWidget& page, const QString& name)
{
    return child<QLabel>(page, name).text();
}

double shownNumber(const QWidget& page, const QString& name)
{
    return leadingNumber(shown(page, name).toStdString()).value_or(missingValue);
}

double lastHeight(const OpenDocument& open)
{
    return open.editor().getAltitudeSeries()->back().data();
}

TEST(MainView, EachLaunchRowShowsIgnoresAndOverridesItsOwnValue)
{
    const struct {
        QString name;
        double Record::*asFlown;
        LaunchParameter SndMetaData::*parameter;
        double replacement;
    } rows[] = {
        {"Pres", &Record::pres, &SndMetaData::launchPres, 171.25},
        {"Tdry", &Record::tdry, &SndMetaData::launchTdry, -55.5},
        {"RH", &Record::rh, &SndMetaData::launchRH, 0},
        {"Wspd", &Record::wspd, &SndMetaData::launchWspd, 21},
        {"Wdir", &Record::wdir, &SndMetaData::launchWdir, 265},
        {"Lat", &Record::lat, &SndMetaData::launchLat, 16.123456},
        {"Lon", &Record::lon, &SndMetaData::launchLon, -58.75},
        {"Alt", &Record::alt, &SndMetaData::launchAlt, 13100},
    };
    const Flight flight = drop();
    OpenDocument open(printKortu(flight));
    auto& page = open.page<MainView>();
    EXPECT_FALSE(page.getSave());
    EXPECT_EQ(shown(page, "sondeId"), "241530117");
    EXPECT_EQ(shown(page, "launchTime"), "2024-09-12 17:42:10 UTC");

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto current = [&] {
            open.recompute();
            return (open.editor().getSndMetaData(true).*row.parameter).usableValue();
        };
        click(page, "IgnoreLaunch" + row.name);
        EXPECT_TRUE(isMissing(current()));
        EXPECT_EQ(open.savedValue("IgnoreLaunch" + row.name.toStdString()), 1);
        enter(page, "Launch" + row.name + "Override", QString::number(row.replacement, 'g', 9));
        EXPECT_EQ(current(), row.replacement);
        EXPECT_NEAR(shownNumber(page, "launch" + row.name), flight.launch.*row.asFlown, 0.06);
    }
    EXPECT_THAT(open.processRequests, AllOf(Not(IsEmpty()), Each(true)));
}

TEST(MainView, LaunchOverrideMovesTheHeightsUntilItsFieldIsEmptied)
{
    OpenDocument open;
    auto& page = open.page<MainView>();
    auto& field = child<QLineEdit>(page, "LaunchAltOverride");
    click(page, "DropsondeHitSfc");
    open.recompute();
    const double original = lastHeight(open);

    // The cursor stays in the field, as it does when the tool bar recomputes.
    type(field, "13250.0");
    open.recompute();
    EXPECT_NEAR(lastHeight(open), original + 250, 1);
    EXPECT_NEAR(shownNumber(page, "estTermAlt"), original + 250, 1);
    EXPECT_EQ(field.text(), "13250.0");

    for (const char* noNumber : {"12x", "1,5", "nan", "1e999", "-"}) {
        enter(field, noNumber);
        EXPECT_EQ(field.text(), "13250") << noNumber;
        EXPECT_EQ(open.config.value("LaunchAltOverride"), 13250) << noNumber;
    }

    enter(field, "");
    open.processRequests.clear();
    click(page, "Recompute");
    EXPECT_THAT(open.processRequests, ElementsAre(false));
    open.recompute();
    EXPECT_DOUBLE_EQ(lastHeight(open), original);
    EXPECT_THAT(open.editor().summaryTxt(), Not(HasSubstr("overridden")));
}

TEST(MainView, SurfaceControlsReachTheHeightsAndTheEstimates)
{
    OpenDocument open;
    auto& page = open.page<MainView>();
    EXPECT_NEAR(shownNumber(page, "estLaunchAlt"), 13000, 20);

    enter(page, "SfcAltOverride", "120");
    open.recompute();
    EXPECT_EQ(lastHeight(open), 120);
    EXPECT_NEAR(shownNumber(page, "estLaunchAlt"), 13120, 20);

    click(page, "SfcAltUnknown");
    open.recompute();
    EXPECT_NEAR(lastHeight(open), 0, 20);

    enter(page, "SfcPresOverride", "1005");
    click(page, "SetHtsMissing");
    open.recompute();
    EXPECT_NEAR(shownNumber(page, "rawTermPres"), 1005, 1);
    EXPECT_TRUE(open.editor().getAltitudeSeries()->empty());
}

TEST(MainView, OffersTheRhChannelsThatTheFileHas)
{
    const Flight flight = drop({.rate = 1});
    OpenDocument open(printCsvWithTwoHumidities(flight));
    auto& page = open.page<MainView>();
    EXPECT_TRUE(button(page, "Data system's choice").isChecked());
    EXPECT_FALSE(button(page, "Channel 1").isEnabled());

    click(page, "Channel 2");
    EXPECT_THAT(open.processRequests, ElementsAre(true));
    open.recompute();
    EXPECT_EQ(open.editor().getSeries(seriesId::rawRH)->back().data(), flight.records.back().sats);
    EXPECT_EQ(parseNumber(open.editor().filteredAttributes().at("RHchoice")), 2);
}

TEST(MainView, AscentWithoutQcHasNoEstimatesSurfaceControlsOrChannels)
{
    OpenDocument open(printCsv(ascent({.burstHeight = 3000})), {{"DoQC", 0}});
    auto& page = open.page<MainView>();
    EXPECT_EQ(shown(page, "estTermAlt"), "–");
    EXPECT_FALSE(child<QWidget>(page, "SfcAltOverride").isEnabled());
    EXPECT_TRUE(child<QWidget>(page, "SetHtsMissing").isEnabled());
    EXPECT_EQ(page.findChild<QWidget*>("rhChannels"), nullptr);
}

} // namespace
} // namespace veyra::test
