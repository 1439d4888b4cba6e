#include "core/model/LaunchParameter.h"
#include "core/model/Summary.h"

#include <gtest/gtest.h>

namespace veyra {
namespace {

TEST(LaunchParameter, AnOverrideWinsAndCanBeWithdrawn)
{
    LaunchParameter pressure;
    pressure.set(1013.2);
    pressure.adjust(missingValue, true);
    EXPECT_FALSE(pressure.avail(false));
    EXPECT_TRUE(pressure.avail(true));
    pressure.adjust(1010, true);
    EXPECT_EQ(pressure.usableValue(), 1010);
    pressure.adjust(missingValue, false);
    EXPECT_EQ(pressure.usableValue(), 1013.2);

    LaunchParameter neverRead;
    neverRead.adjust(20, false);
    EXPECT_TRUE(neverRead.avail(false));
    neverRead.adjust(missingValue, false);
    EXPECT_FALSE(neverRead.avail(true));
}

TEST(Summary, ListsTopicsByName)
{
    Summary summary;
    summary.addItem("b", "removed: ", 12);
    summary.addIfNotPresent("A", "once");
    summary.addIfNotPresent("A", "once");
    summary.addItem("A", "stale note");
    summary.clearPattern("A", "stale");
    EXPECT_EQ(summary.toTxt(), "A\n- once\nb\n- removed: 12\n");
    EXPECT_EQ(summary.toTxt("absent"), "absent\n");
}

TEST(Summary, AnInputFileCannotPlantMarkup)
{
    Summary summary;
    summary.addItem("R&D", "<b><font color=\"red\"><img src=x>&lt;b&gt;</font></b>");
    EXPECT_EQ(summary.toHtml(), "<h4>R&amp;D</h4><ul><li><b><font color=\"red\">&lt;img src=x&gt;"
                                "&amp;lt;b&amp;gt;</font></b></li></ul>");
}

} // namespace
} // namespace veyra
