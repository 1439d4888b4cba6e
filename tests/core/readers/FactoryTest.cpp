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

#include <istream>
#include <streambuf>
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

/// An input that never ends: `head` once, then `body` over and over.
class EndlessInput : public std::streambuf {
public:
    EndlessInput(std::string head, std::string body) : _head(std::move(head)), _body(std::move(body)) {}

private:
    int_type underflow() override
    {
        std::string& next = _headRead ? _body : _head;
        _headRead = true;
        setg(next.data(), next.data(), next.data() + next.size());
        return traits_type::to_int_type(next.front());
    }

    std::string _head, _body;
    bool _headRead = false;
};

TEST_F(Factory, ReadsLinesAsLongAsTheFormatHoldsAndBlanksWhatIsNotPrintable)
{
    const test::Flight flight = test::drop({.startHeight = 500});
    const std::string label = "KORTU-T02 COM Operator Comments:\ta\tb\xe9";
    const std::string remark(columnFileLimits.longestLine - label.size(), 'x');
    const auto file = read(label + remark + "\r\n" + printKortu(flight));
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_TRUE(file->comments() == "a b " + remark + ", synthetic flight");
    EXPECT_EQ(file->dataPoints(), std::ssize(flight.records));

    const auto refused = read(label + remark + "x\r\n" + printKortu(flight));
    EXPECT_FALSE(refused->isValid());
    EXPECT_EQ(refused->formatName(), "Kortu");
    EXPECT_EQ(refused->getErrorMsg(),
              "- Line 1 goes on past 65,536 characters, longer than any line of a Kortu "
              "file, so the input cannot be read.\n");
}

TEST_F(Factory, EndsAnEndlessInputWhereAFileOfItsFormatWouldEnd)
{
    const auto readEndless = [this](std::string head, std::string body) {
        EndlessInput endless(std::move(head), std::move(body));
        std::istream input(&endless);
        return SoundingFileFactory::newSoundingFile(config, "endless", input);
    };

    const auto zeros = readEndless(std::string(1, '\0'), std::string(4096, '\0'));
    ASSERT_NE(zeros, nullptr);
    EXPECT_FALSE(zeros->isValid());
    EXPECT_EQ(zeros->getErrorMsg(), "- Line 1 goes on past 65,536 characters, longer than a line of any "
                                    "sounding file, so the input cannot be read.\n");

    // A message whose part B comes again and again: the report is read, and the rest named.
    const std::string partB = "TTBB 07008 10184 00031 10812 11952 07000 22942 12658=\n";
    const std::string partA = "TTAA 07001 10184 99031 10812 00000 00257 09203 26004 92906 13060 11005 "
                              "85611 09059 14506 70189 03274 19507 88999 77999=\n";
    const auto message = readEndless(partA + partB, partB);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->formatName(), "TEMP message");
    EXPECT_TRUE(message->isValid()) << message->getErrorMsg();
    EXPECT_THAT(
        message->getErrorMsg(),
        testing::EndsWith("- The file goes on past 256 KiB, more than a report of four parts can need, "
                          "and was read no further.\n"));
    const auto level = [](double pressure) {
        return testing::Contains(
            testing::Field(&TempDecode::Level::fields,
                           testing::Contains(testing::Pair(TempDecode::LEVEL_FIELD::Pres, pressure))));
    };
    EXPECT_THAT(message->tempDecode().allLevels(), testing::AllOf(level(1031), level(700), level(942)));
}

} // namespace
} // namespace veyra
