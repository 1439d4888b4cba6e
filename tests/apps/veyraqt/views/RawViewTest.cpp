#include "apps/veyraqt/views/RawView.h"

#include "apps/veyraqt/views/Grid.h"
#include "apps/veyraqt/views/OpenDocument.h"
#include "apps/veyraqt/views/QCView.h"
#include "support/gui/Harness.h"

namespace veyra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// One record a second, with the temperature of the 300th 15 degrees too high.
Flight dropWithSpike()
{
    Flight flight = drop({.rate = 1});
    flight.records[300].tdry += 15;
    return flight;
}

TEST(RawView, KeepBringsARemovedSpikeBackUntilItIsCleared)
{
    const Flight flight = dropWithSpike();
    OpenDocument open(printKortu(flight));
    auto& page = open.page<RawView>();
    const Grid qc(open.page<QCView>());
    const Grid raw(page);
    EXPECT_NEAR(raw.text("300.00", "Temp").toDouble(), flight.records[300].tdry, 0.006);
    EXPECT_EQ(raw.text("300.00", "Flags"), "Buddy check (Temp)");
    EXPECT_TRUE(isColoured(raw.cell("300.00", "Temp")));
    EXPECT_FALSE(isColoured(raw.cell("300.00", "Pres")));
    EXPECT_EQ(qc.text("300.00", "Temp"), "");

    raw.select("300.00", "Temp");
    click(page, "Keep");
    EXPECT_THAT(open.processRequests, ElementsAre(true));
    open.recompute();
    EXPECT_EQ(raw.text("300.00", "Flags"), "Keep (Temp)");
    // Smoothing flattens it.
    EXPECT_GT(qc.text("300.00", "Temp").toDouble(), flight.truth[300].tdry + 1);

    // The selection has outlasted the recomputation.
    click(page, "Clear Marks");
    open.recompute();
    EXPECT_EQ(raw.text("300.00", "Flags"), "Buddy check (Temp)");
    EXPECT_EQ(qc.text("300.00", "Temp"), "");
}

TEST(RawView, FlagsFollowARunThatLeftTheRawVersionAlone)
{
    OpenDocument open(printKortu(dropWithSpike()));
    auto& page = open.page<RawView>();
    open.config.set("TdryBuddySlope", 1000);
    open.doc.process();
    page.update();
    EXPECT_FALSE(Grid(page).text("300.00", "Flags").contains("Buddy"));
}

TEST(RawView, IgnoreTakesTheOtherHalfOfAWindOrAPositionAlong)
{
    const struct {
        QString time, column, flags;
    } cases[] = {
        {"200.00", "Pres", "Ignore (Pres)"},        {"210.00", "RH", "Ignore (RH)"},
        {"220.00", "Speed", "Ignore (Speed, Dir)"}, {"230.00", "Dir", "Ignore (Speed, Dir)"},
        {"240.00", "Lat", "Ignore (Lat, Lon)"},     {"250.00", "Lon", "Ignore (Lat, Lon)"},
        {"260.00", "GPS Alt", "Ignore (GPS Alt)"},
    };
    OpenDocument open(printKortu(drop({.rate = 1})));
    auto& page = open.page<RawView>();
    const Grid qc(open.page<QCView>());
    const Grid raw(page);
    raw.select("200.00", "Time");
    EXPECT_FALSE(button(page, "Ignore").isEnabled());

    for (const auto& c : cases)
        raw.select(c.time, c.column, Qt::ControlModifier);
    click(page, "Ignore");
    open.recompute();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(raw.text(c.time, "Flags"), c.flags);
        EXPECT_EQ(qc.text(c.time, c.column), "");
        EXPECT_NE(qc.text(c.time, "Temp"), "");
    }
}

TEST(RawView, MarkGoesToTheHumidityChannelInUse)
{
    const Flight flight = drop({.rate = 1});
    OpenDocument open(printCsvWithTwoHumidities(flight));
    auto& page = open.page<RawView>();
    const Grid raw(page);
    raw.select("300.00", "RH");
    click(page, "Ignore");
    EXPECT_EQ(raw.text("300.00", "Flags"), "Ignore (RH)");
    open.recompute();

    open.editor().selectRH(2);
    page.update();
    EXPECT_EQ(raw.text("300.00", "RH").toDouble(), flight.records[300].sats);
    EXPECT_EQ(raw.text("300.00", "Flags"), "");
}

TEST(RawView, ReportsAKeepThatIsRefusedDuringEquilibration)
{
    OpenDocument open(printKortu(drop({.rate = 1, .cabinWarm = true})));
    auto& page = open.page<RawView>();
    const Grid raw(page);
    raw.select("2.00", "Temp");
    Dialogs dialogs;
    dialogs.press();
    click(page, "Keep");
    EXPECT_TRUE(dialogs.last().text.startsWith("1 of 1 samples could not be marked"));
    EXPECT_FALSE(raw.text("2.00", "Flags").contains("Keep"));
    EXPECT_THAT(open.processRequests, IsEmpty());
}

TEST(RawView, EndOfDropCutsTheDataUntilItIsCleared)
{
    OpenDocument open(printKortu(drop({.rate = 1})));
    auto& page = open.page<RawView>();
    const double wholeDrop = open.editor().QClastDataTime();
    const Grid raw(page);
    EXPECT_FALSE(button(page, "Clear End of Drop").isEnabled());
    raw.select("500.00", "Pres");
    raw.select("502.00", "Pres", Qt::ShiftModifier);
    EXPECT_FALSE(button(page, "Set End of Drop").isEnabled());

    raw.select("500.00", "Pres");
    click(page, "Set End of Drop");
    open.recompute();
    EXPECT_NEAR(open.editor().QClastDataTime(), 500, 0.1);
    EXPECT_EQ(raw.text("500.00", "Flags"), "");
    EXPECT_EQ(raw.text("501.00", "Flags"), "After the end");

    click(page, "Clear End of Drop");
    open.recompute();
    EXPECT_EQ(open.editor().QClastDataTime(), wholeDrop);
    EXPECT_EQ(raw.text("501.00", "Flags"), "");
    EXPECT_THAT(open.processRequests, ElementsAre(true, true));
}

} // namespace
} // namespace veyra::test
