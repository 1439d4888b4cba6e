#include "core/model/Series.h"
#include "core/products/ProductFixture.h"
#include "core/util/Files.h"
#include "core/util/Strings.h"
#include "support/Process.h"

#include <fstream>

namespace veyra {
namespace {

using testing::HasSubstr;
using testing::Not;
using TextProducts = test::ProductFixture;

constexpr ProductFormat textFormats[] = {ProductFormat::Dresk, ProductFormat::JOV, ProductFormat::FRD,
                                         ProductFormat::Csv};

std::string expected(const std::string& name)
{
    return readFile(test::sourcePath("tests/core/products/expected/" + name)).value();
}

TEST_F(TextProducts, HaveEveryColumnInItsPlace)
{
    const test::GermanLocale german;
    EXPECT_EQ(text(ProductFormat::Dresk), expected("drop.xjd"));
    EXPECT_EQ(text(ProductFormat::JOV), expected("drop.jov"));
    EXPECT_EQ(text(ProductFormat::FRD), expected("drop.frd"));

    // Between the two stand the build record and the attributes.
    const std::string csv = text(ProductFormat::Csv);
    EXPECT_THAT(csv, testing::StartsWith(expected("drop-head.csv")));
    EXPECT_THAT(csv, testing::EndsWith(expected("drop-tail.csv")));
}

TEST_F(TextProducts, CsvRecordsTheOptionsOnlyWhenQcUsedThem)
{
    EXPECT_THAT(text(ProductFormat::Csv), HasSubstr("\nConfigSetName,\"internal\"\n"));
    config.set("DoQC", 2);
    EXPECT_THAT(text(ProductFormat::Csv), Not(HasSubstr("ConfigSetName")));
}

TEST_F(TextProducts, NoteTheCorrectionsThatWereMade)
{
    config.set("PresOffset", 0.4);
    config.set("TdryOffset", -1.5);
    config.set("RHOffset", 2);
    process(replaceAll(printKortu(shortDrop()), "RSS421", "RSS921"));
    for (const ProductFormat format : {ProductFormat::Dresk, ProductFormat::JOV, ProductFormat::FRD})
        EXPECT_THAT(text(format), HasSubstr("; TDDryBiasCorrApplied\n")) << extensionOf(format);
    EXPECT_THAT(text(ProductFormat::FRD), HasSubstr("PR =   0.4 mb  TE =  -1.5 C  RH =   2.0 %"));
}

TEST_F(TextProducts, DreskKeepsTheOrderOfAnAscent)
{
    process(shortAscent());
    EXPECT_THAT(text(ProductFormat::Dresk), HasSubstr("----\n  -1.0  300.0 "));
}

TEST_F(TextProducts, LeaveOutLaunchValuesThatTheUserIgnores)
{
    for (const char* name : {"Pres", "Tdry", "Wspd", "Wdir", "RH", "Lat", "Lon", "Alt"})
        config.add(std::string("IgnoreLaunch") + name, 1);
    process();
    EXPECT_THAT(text(ProductFormat::Dresk), HasSubstr(":     -999, -999, -999 -999 -999\n"));
    EXPECT_THAT(text(ProductFormat::JOV), HasSubstr(":             -999 -999, -999 -999, -999\n"));
    EXPECT_THAT(text(ProductFormat::Csv), HasSubstr("\nPressure,,\"units=mb\"\n"));
    EXPECT_THAT(text(ProductFormat::Csv), testing::ContainsRegex("\nUserModifications,[^\n]*ignored;"));
    EXPECT_THAT(text(ProductFormat::FRD),
                HasSubstr(" Date: 080229   Lat: -999.0     TA: -999.0 C   PS: -999.0 mb   WD:  -999 deg\n"
                          " Time: 235958   Lon: -999.0     TD: -999.0 C   GA:   -999 m    WS: -999.0 m/s\n"
                          " SID:  123                      RH: -999.0 %   Navaid:   GP\n"));
}

TEST_F(TextProducts, OutsideTextCannotAddLinesOrFields)
{
    const auto lineCount = [&](ProductFormat format) { return splitFields(text(format), "\r\n").size(); };
    std::map<ProductFormat, std::size_t> before;
    for (const ProductFormat format : textFormats)
        before[format] = lineCount(format);

    config.set("PlatformId", "5\" disk\r\nData,1,2");
    config.set("QCDisclaimer", " \n ");
    process();
    for (const ProductFormat format : textFormats)
        EXPECT_EQ(lineCount(format), before[format]) << extensionOf(format);
    EXPECT_THAT(text(ProductFormat::Csv), HasSubstr("\nPlatformId,\"5\"\" disk  Data,1,2\"\n"));
    EXPECT_THAT(text(ProductFormat::JOV), HasSubstr("\n/\n  Time "));
}

TEST_F(TextProducts, RawDreskTakesTheGpsAltitude)
{
    profile.alt.clear();
    EXPECT_THAT(text(ProductFormat::Dresk), HasSubstr(" 999.0   112.0 99.0"));
}

TEST_F(TextProducts, AFailedWriteNamesTheFile)
{
    for (const ProductFormat format : productFormats)
        for (const std::string& path : {dir.file("no/folder"), std::string("/dev/full")})
            EXPECT_THAT(saveProduct(format, path, {profile, control}).error,
                        testing::StartsWith("cannot write: " + path));

    std::ofstream full("/dev/full");
    EXPECT_FALSE(writeProduct(ProductFormat::Csv, "stdout", full, {profile, control}));
}

TEST_F(TextProducts, ReadBackToTheirPrintedPrecision)
{
    process(test::drop({.startHeight = 3000, .rate = 2}));
    profile = Profile::fromQC(control);
    const SndMetaData written = control.getSndMetaData(true);

    const struct {
        ProductFormat format;
        double pres, tdry, rh, wspd, wdir, degrees, alt;
    } steps[] = {{ProductFormat::Csv, 0.01, 0.01, 0.01, 0.01, 0.01, 1e-5, 0.1},
                 {ProductFormat::JOV, 0.01, 0.01, 0.01, 0.01, 0.01, 1e-6, 0.01},
                 {ProductFormat::FRD, 0.1, 0.01, 0.1, 0.01, 1, 1e-3, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(extensionOf(step.format));
        Registry otherRegistry;
        VeyraConfigSet otherConfig(otherRegistry);
        EditorControl reread(otherConfig, "");
        std::istringstream in(text(step.format));
        reread.getSounding("product", &in);
        ASSERT_TRUE(reread.isValid()) << reread.getSndfileErrorMsg();

        const SndMetaData read = reread.getSndMetaData(false);
        EXPECT_EQ(read.launchTime, written.launchTime);
        EXPECT_EQ(read.sondeId, written.sondeId);
        EXPECT_FALSE(read.ascending);
        EXPECT_NEAR(read.launchPres.value(), written.launchPres.value(), 0.051);
        EXPECT_NEAR(read.launchLon.value(), written.launchLon.value(), 0.0051);

        const std::tuple<const char*, const Profile::Column&, double> quantities[] = {
            {"RawPres", profile.pres, step.pres},  {"RawTdry", profile.tdry, step.tdry},
            {"RawRH", profile.rh, step.rh},        {"RawWspd", profile.wspd, step.wspd},
            {"RawWdir", profile.wdir, step.wdir},  {"RawLat", profile.lat, step.degrees},
            {"RawLon", profile.lon, step.degrees}, {"RawAlt", profile.alt, step.alt}};
        for (const auto& [name, column, precision] : quantities)
            for (std::size_t row = 1; row < profile.nRows(); ++row) {
                const Series& series = *reread.getSeries(name);
                const int i = series.firstAfter(profile.time[row] - 0.06);
                const bool found = i < series.length() && series.time(i) < profile.time[row] + 0.06;
                ASSERT_NEAR(found ? series.data(i) : missingValue, column[row], 0.501 * precision)
                    << name << " at " << profile.time[row];
            }
    }
}

} // namespace
} // namespace veyra
