#include "apps/veyraqt/views/OpenDocument.h"
#include "support/gui/Harness.h"

namespace veyra::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

TEST(PageBase, SavesTheMessageAndTheSummaryUnderTheWholeRootName)
{
    OpenDocument open(printKortu(drop()), {{"TempAppendNNNN", 1}}, "drop 1.v2.txt");
    auto& page = open.page<VeyraView>();
    EXPECT_TRUE(page.autoSaveWMO());
    EXPECT_TRUE(page.autoSaveSummary());
    EXPECT_THAT(open.products.read("drop 1.v2WMO.txt"), AllOf(HasSubstr("XXAA"), EndsWith("\nNNNN")));
    EXPECT_EQ(open.products.read("drop 1.v2Summary.txt"), open.editor().summaryTxt() + "\n");
}

} // namespace
} // namespace veyra::test
