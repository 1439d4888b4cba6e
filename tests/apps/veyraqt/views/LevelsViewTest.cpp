#include "apps/veyraqt/views/LevelsView.h"

#include "apps/veyraqt/views/Grid.h"
#include "apps/veyraqt/views/OpenDocument.h"
#include "core/wmo/WMO.h"
#include "db/LevelsDB.h"
#include "db/SoundingDB.h"
#include "support/gui/Harness.h"

#include <QTableView>

#include <algorithm>

namespace veyra::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The page, answered as its window answers it.
class LevelsViewTest : public testing::Test {
protected:
    LevelsViewTest()
    {
        QObject::connect(&page, &LevelsView::levelsChanged, [this] {
            ++changes;
            open.editor().doWMO();
        });
    }

    [[nodiscard]] std::string message() const { return open.editor().wmo()->text(); }

    OpenDocument open{printKortu(drop({.rate = 1}))};
    LevelsView& page = open.page<LevelsView>("drop", nullptr);
    const Grid grid{page};
    int changes = 0;
};

TEST_F(LevelsViewTest, ExcludedLevelLeavesTheMessageAndItsFilesWhenThePageIsLeft)
{
    const std::string original = message();
    const auto reports700 = ContainsRegex("[ \n]701[0-9]{2}([ \n][0-9]{5}){2}[ \n]50");
    ASSERT_THAT(original, reports700);
    EXPECT_EQ(grid.text("700.00", "Type"), "Standard");

    grid.select("700.00", "Pres");
    click(page, "Exclude Level");
    EXPECT_TRUE(isColoured(grid.cell("700.00", "Type")));
    EXPECT_EQ(changes, 0);
    page.leavingView();
    page.leavingView();
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(message(), Not(reports700));
    EXPECT_EQ(open.products.read("dropWMO.txt"), message());
    EXPECT_THAT(open.products.read("dropLevels.csv"),
                AllOf(HasSubstr(",850.00,"), Not(HasSubstr(",700.00,"))));

    page.update();
    click(page, "Include Level");
    page.leavingView();
    EXPECT_EQ(message(), original);
}

TEST_F(LevelsViewTest, ExcludedValueIsCodedAsMissingButAPressureCannotBeExcluded)
{
    const std::string original = message();
    grid.select("700.00", "Pres");
    EXPECT_FALSE(button(page, "Exclude Value").isEnabled());

    grid.select("700.00", "Temp");
    click(page, "Exclude Value");
    page.leavingView();
    EXPECT_THAT(message(), ContainsRegex("[ \n]70[0-9]{3}[ \n]/////[ \n][0-9]{5}"));
    EXPECT_THAT(open.products.read("dropLevels.csv"), ContainsRegex("\nStandard,[0-9.]+,700.00,,[0-9]"));

    click(page, "Include Value");
    page.leavingView();
    EXPECT_EQ(message(), original);
}

TEST_F(LevelsViewTest, RecomputationIncludesEverythingAgain)
{
    grid.view().selectAll();
    click(page, "Exclude Level");
    open.recompute();
    EXPECT_FALSE(isColoured(grid.cell("700.00", "Type")));
    page.leavingView();
    EXPECT_EQ(changes, 0);
}

TEST_F(LevelsViewTest, LeavingThePageAfterAnExclusionStoresTheLevelsThatAreIncluded)
{
    SoundingDB db(open.dir.file("soundings.db"), SoundingDB::readWrite | SoundingDB::create);
    // As the window stores them after processing.
    ASSERT_EQ(storeSounding(db, "drop", open.editor().getSndMetaData(true), "Kortu", open.editor().levels()),
              "");
    const int id = db.id("drop");
    const auto storedAt700 = [&] {
        return std::ranges::count(db.getLevels(id), SoundingDB::LEVEL_TYPE::Mb700, &SoundingDB::Level::type);
    };
    page.setSoundingDB(&db);
    page.update();
    EXPECT_EQ(storedAt700(), 1);

    grid.select("700.00", "Type");
    click(page, "Exclude Level");
    EXPECT_EQ(storedAt700(), 1) << "not before the page is left";
    page.leavingView();
    EXPECT_EQ(storedAt700(), 0);
    EXPECT_THAT(open.errors, IsEmpty());
}

} // namespace
} // namespace veyra::test
