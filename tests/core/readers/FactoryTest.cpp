#include "Reading.h"
#include "core/readers/CsvFile.h"
#include "core/readers/DreskFile.h"
#include "core/readers/FRDFile.h"
#include "core/readers/JOVFile.h"
#include "core/readers/KortuFile.h"
#include "core/readers/Mw41File.h"
#include "core/readers/NilpFile.h"
#include "core/readers/ThorvFile.h"
#include "core/readers/VykFile.h"
#include "core/readers/WMOFile.h"
#include "core/readers/ZorbeFile.h"
#include "support/flight/Formats.h"

#include <typeindex>

namespace veyra {
namespace {

using Factory = test::Reading;

TEST_F(Factory, ChoosesTheReaderByNameOrByTheFirstTwoLines)
{
    const struct {
        std::string text;
        std::type_index reader;
        std::string name = "in.txt";
    } cases[] = {
        {"KORTU-T02", typeid(VykFile), "absent.nc"},
        {"KORTU-T02", typeid(KortuFile), "absent.NC"},
        {"TTAA\nMetadata", typeid(Mw41File)},
        {"ttaa\nFileFormat,CSV", typeid(WMOFile)},
        {"UZNT13 KWBC 121810\r\nXXDD\r\n", typeid(WMOFile)},
        {"USUS01 KWBC 130000\r\r\n\r\r\nTTAA 63001 72202", typeid(WMOFile)},
        {"\x01\r\r\n123\r\r\nUSUS01 KWBC 130000 RRA\r\r\n\r\r\n\r\r\nTTBB 63008 72202", typeid(WMOFile)},
        {"ZCZC 123\nUZNT13 KNHC 121745\n\nXXAA 62151 99254", typeid(WMOFile)},
        {"ZCZC 123\nthe text of a\n\nTTAA 63001 72202", typeid(void)},
        {"FileFormat,CSV\nProject,SCOTTAA TTAA1", typeid(CsvFile)},
        {"Data Type: Thorv\nDresk JOV KORTU-T", typeid(ThorvFile)},
        {"zorbe\nVYK-T02", typeid(KortuFile)},
        {" \t\nZORBE nilp-t", typeid(ZorbeFile)},
        {"NILP-T01", typeid(NilpFile)},
        {"Data Type/Direction: Zorbe, Thorv/Ascending\nJOV", typeid(JOVFile)},
        {"Data Type: Dresk dropwindsonde", typeid(DreskFile)},
        {"x\nDROPWINDSONDE", typeid(FRDFile)},
        {"\n\nKORTU-T02", typeid(void)},
        {std::string(1000, '\0'), typeid(void)},
        {"", typeid(void), ""},
    };
    for (const auto& [text, reader, name] : cases) {
        std::istringstream input(text);
        const auto file = SoundingFileFactory::newSoundingFile(config, name, input);
        const SoundingFile* const chosen = file.get();
        EXPECT_STREQ((chosen ? typeid(*chosen) : typeid(void)).name(), reader.name()) << text;
    }
}

TEST_F(Factory, ReadsLinesOfAnyLengthAndBlanksWhatIsNotPrintable)
{
    const test::Flight flight = test::drop({.startHeight = 500});
    const std::string remark(100000, 'x');
    const auto file =
        read("KORTU-T02 COM Operator Comments:\ta\tb\xe9" + remark + "\r\n" + printKortu(flight));
    EXPECT_TRUE(file->comments() == "a b " + remark + ", synthetic flight");
    EXPECT_EQ(file->dataPoints(), std::ssize(flight.records));
}

} // namespace
} // namespace veyra
