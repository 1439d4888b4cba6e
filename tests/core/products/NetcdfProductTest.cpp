#include "core/products/DreskNcFile.h"
#include "core/products/ProductFixture.h"
#include "core/util/Files.h"
#include "support/Process.h"

#include <netcdf>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

namespace veyra {
namespace {

using netCDF::NcFile;
using testing::ElementsAre;
using testing::FloatNear;

class NetcdfProduct : public test::ProductFixture {
protected:
    void save() { ASSERT_EQ(saveProduct(ProductFormat::Netcdf, path, {profile, control}).error, ""); }

    std::vector<float> values(const std::string& name) const
    {
        const NcFile file(path, NcFile::read);
        const netCDF::NcVar var = file.getVar(name);
        std::vector<float> result(var.getDimCount() ? var.getDim(0).getSize() : 1);
        if (!result.empty())
            var.getVar(result.data());
        return result;
    }

    const std::string path = dir.file("drop.nc");
};

TEST_F(NetcdfProduct, HasTheLayoutThatOtherProgramsRead)
{
    save();
    const std::string dump = test::runProcess({"ncdump", "-h", path}).out;
    EXPECT_THAT(dump, testing::StartsWith(
                          readFile(test::sourcePath("tests/core/products/expected/drop.cdl")).value()));
    for (const char* attribute :
         {":featureType = \"trajectory\"", ":SondeId = \"123\"", ":ConfigSetName = \"internal\""})
        EXPECT_THAT(dump, testing::HasSubstr(attribute));
}

TEST_F(NetcdfProduct, HoldsADropFromTheSurfaceUpwards)
{
    profile.time[2] = 3;
    profile.wspd[2] = 1e300;
    save();
    EXPECT_THAT(values("time"), ElementsAre(3, 1.996F));
    const struct {
        const char* name;
        float value, tolerance;
    } records[] = {{"pres", 1000},
                   {"tdry", 20},
                   {"rh", 50},
                   {"wspd", 5},
                   {"wdir", 36.87F},
                   {"u_wind", -3},
                   {"v_wind", -4},
                   {"w_wind", 0.5},
                   {"lat", -11.5},
                   {"lon", 179.123456F},
                   {"alt", 110.26F},
                   {"gpsalt", 112},
                   {"dz", -11.04F},
                   {"dp", 9.27F, 0.01F},
                   {"mr", 7.36F, 0.01F},
                   {"theta", 293.15F},
                   {"vt", 294.47F, 0.02F},
                   {"theta_v", 294.47F, 0.02F},
                   {"theta_e", 314.5F, 0.1F}};
    for (const auto& record : records)
        EXPECT_THAT(values(record.name), ElementsAre(none, FloatNear(record.value, record.tolerance)))
            << record.name;

    const std::pair<const char*, float> references[] = {
        {"launch_time", 0},           {"reference_pres", 300.04F}, {"reference_tdry", -30},
        {"reference_rh", 100},        {"reference_wspd", 20},      {"reference_wdir", 270},
        {"reference_lat", 10.99999F}, {"reference_lon", -105.25},  {"reference_alt", 9612.4F}};
    for (const auto& [name, value] : references)
        EXPECT_THAT(values(name), ElementsAre(value)) << name;
}

TEST_F(NetcdfProduct, KeepsTheOrderOfAnAscentAndDatesItsLaunchObservation)
{
    save();
    EXPECT_THAT(values("reference_time"), ElementsAre(none));

    // The seconds since 1970 no longer fit 32 bits.
    process("FileFormat,CSV\nYear,2040\nMonth,1\nDay,1\nHour,0\nMinute,0\nSecond,10\n"
            "LaunchObsTime,23:59:40\nFields,Time,Pressure\nData,0,1000\nData,1,999\n");
    save();
    EXPECT_THAT(values("reference_time"), ElementsAre(-30));
    EXPECT_THAT(values("pres"), ElementsAre(1000, none));
}

TEST_F(NetcdfProduct, PrefersWhatTheInputGaveAndCopesWithoutRows)
{
    profile.vt = {none, 300, none};
    profile.alt.clear();
    save();
    EXPECT_THAT(values("theta_v"), ElementsAre(none, 300));
    EXPECT_THAT(values("alt"), ElementsAre(none, none));

    profile = {};
    save();
    EXPECT_THAT(values("pres"), testing::IsEmpty());
    EXPECT_THAT(values("reference_pres"), ElementsAre(none));
}

TEST_F(NetcdfProduct, TakesAnyAttributeName)
{
    DreskNcFile written(0, 1);
    for (const std::string& name :
         std::vector<std::string>{"", "-sign", "_FillValue", "Conventions", "NAME", "m/s\1", "\xb0x",
                                  "Temp\xb0 ", "Höhe", std::string(999, 'x')})
        written.addAtt(name, "planted");
    ASSERT_TRUE(writeFile(path, written.close().bytes()));

    std::vector<std::string> planted;
    const NcFile file(path, NcFile::read);
    for (const auto& [name, attribute] : file.getAtts()) {
        std::string text;
        attribute.getValues(text);
        if (text == "planted")
            planted.push_back(name);
    }
    EXPECT_THAT(planted, ElementsAre("Höhe", "Temp__", "m_s_", testing::StartsWith("xxx")));
}

TEST_F(NetcdfProduct, CountsFromNoInventedTimeWhenTheLaunchTimeIsMissing)
{
    for (const auto& [launch, units, launchValue] :
         {std::tuple{std::int64_t{86400}, std::string("seconds since 1970-01-02 00:00:00 UTC"), 0},
          std::tuple{static_cast<std::int64_t>(missingValue), std::string("seconds"), -999}}) {
        DreskNcFile written(launch, 1);
        ASSERT_TRUE(writeFile(path, written.close().bytes()));
        const NcFile file(path, NcFile::read);
        for (const char* name : {"time", "launch_time", "reference_time"}) {
            std::string text;
            file.getVar(name).getAtt("units").getValues(text);
            EXPECT_EQ(text, units) << name;
        }
        int value = 1;
        file.getVar("launch_time").getVar(&value);
        EXPECT_EQ(value, launchValue) << "a missing launch time is the variable's fill value";
    }
}

/// Whether the process holds a file open that is no longer in any folder, whose space is thus not freed.
bool holdsARemovedFile()
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        struct stat open {};
        if (::stat(entry.path().c_str(), &open) == 0 && S_ISREG(open.st_mode) && open.st_nlink == 0)
            return true;
    }
    return false;
}

TEST_F(NetcdfProduct, ADiskThatFillsIsOneFailureThatLeavesNothingOpen)
{
    const auto saveWithin = [&](rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        const SaveResult saved = saveProduct(ProductFormat::Netcdf, path, {profile, control});
        std::fprintf(stderr, "[%s]", saved.error.c_str());
        std::exit(saved || holdsARemovedFile() ? 2 : 1);
    };
    // The library's own lines name none of our files; the one message names the file and the reason.
    const std::string oneMessage = "^\\[cannot write: " + path + " \\(File too large\\)\\]$";
    for (const rlim_t bytes : {100, 10'000, 30'000})
        EXPECT_EXIT(saveWithin(bytes), testing::ExitedWithCode(1), oneMessage) << bytes;
}

} // namespace
} // namespace veyra
