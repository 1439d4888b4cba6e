#include "core/products/DreskNcFile.h"

#include "core/products/EmptyNetcdf.h"
#include "core/util/Missing.h"
#include "core/util/OutOfMemory.h"
#include "core/util/RevisionInfo.h"
#include "core/util/Strings.h"
#include "core/util/UtcTime.h"
#include "core/util/XmlText.h"

#include <hdf5.h>
#include <netcdf>
#include <netcdf_mem.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

namespace veyra {

namespace {

using namespace netCDF;

// HDF5's exit handler crashes on a file that could not be closed. We close every file ourselves, and the
// handler can be declined only before the library's first use.
[[maybe_unused]] const herr_t withoutExitHandler = H5dont_atexit();

/// A float variable with the missing value. An attribute that is null or 0 here is not written.
struct Variable {
    const char* name;
    const char* longName;
    const char* units;
    const char* standardName;
    const char* axis;
    float validRange;
    bool positiveUp;
};

// clang-format off
constexpr Variable dataVariables[] = {
    {"pres",    "pressure",                         "hPa",     "air_pressure"},
    {"tdry",    "dry bulb temperature",             "degC",    "air_temperature"},
    {"dp",      "dew point",                        "degC",    "dew_point_temperature"},
    {"rh",      "relative humidity",                "percent", "relative_humidity"},
    {"u_wind",  "u component of winds",             "m/s",     "eastward_wind"},
    {"v_wind",  "v component of winds",             "m/s",     "northward_wind"},
    {"w_wind",  "vertical component of winds",      "m/s",     "upward_air_velocity"},
    {"wspd",    "wind speed",                       "m/s",     "wind_speed"},
    {"wdir",    "wind direction",                   "degree",  "wind_from_direction"},
    {"dz",      "vertical velocity",                "m/s"},
    {"mr",      "mixing ratio",                     "gram/kg"},
    {"vt",      "virtual temperature",              "K",       "virtual_temperature"},
    {"theta",   "potential temperature",            "K",       "air_potential_temperature"},
    {"theta_e", "equivalent potential temperature", "K",       "equivalent_potential_temperature"},
    {"theta_v", "virtual potential temperature",    "K"},
    {"lat",     "north latitude",                   "degree",  "latitude",  "Y",     90},
    {"lon",     "east longitude",                   "degree",  "longitude", "X",     180},
    {"alt",     "altitude above MSL",               "meters",  nullptr,     nullptr, 0, true},
    {"gpsalt",  "gps reported altitude above MSL",  "meters",  nullptr,     "Z",     0, true},
};

constexpr Variable referenceVariables[] = {
    {"reference_pres", "reference pressure",           "hPa"},
    {"reference_tdry", "reference temperature",        "degC"},
    {"reference_rh",   "reference relative humidity",  "percent"},
    {"reference_wspd", "reference wind speed",         "m/s"},
    {"reference_wdir", "reference wind direction",     "degree"},
    {"reference_lat",  "reference latitude",           "degrees", nullptr, nullptr, 90},
    {"reference_lon",  "reference longitude",          "degrees", nullptr, nullptr, 180},
    {"reference_alt",  "reference altitude above MSL", "meters",  nullptr, nullptr, 0, true},
};
// clang-format on

/// Those of the layout, then those that netCDF-4 keeps for HDF5.
constexpr std::string_view reservedAttributes[] = {
    "Conventions", "RepoRevision", "RepoLastChangedDate", "RepoId", "RepoBranch",
    "featureType", "CLASS",        "DIMENSION_LIST",      "NAME",   "REFERENCE_LIST"};

NcVar described(const NcVar& var, const std::string& longName, const std::string& units)
{
    var.putAtt("long_name", longName);
    var.putAtt("units", units);
    return var;
}

template <typename Number>
void putMissingValue(const NcVar& var, const NcType& type)
{
    var.putAtt("missing_value", type, static_cast<Number>(missingValue));
    var.putAtt("_FillValue", type, static_cast<Number>(missingValue));
}

void makeVar(const NcFile& file, const Variable& variable, const NcDim& dimension, bool withCoordinates)
{
    const NcVar var =
        described(file.addVar(variable.name, ncFloat, dimension), variable.longName, variable.units);
    putMissingValue<float>(var, ncFloat);
    if (withCoordinates)
        var.putAtt("coordinates", "lat lon gpsalt");
    if (variable.validRange != 0) {
        const float range[] = {-variable.validRange, variable.validRange};
        var.putAtt("valid_range", ncFloat, std::size(range), range);
    }
    if (variable.standardName)
        var.putAtt("standard_name", variable.standardName);
    if (variable.axis)
        var.putAtt("axis", variable.axis);
    if (variable.positiveUp)
        var.putAtt("positive", "up");
}

std::string acceptableName(std::string_view name)
{
    // The library normalises a name, which can make it three times as long.
    std::string result(name.substr(0, NC_MAX_NAME / 3));
    const auto refused = [](unsigned char c) { return c == '/' || c < ' ' || c == 0x7f; };
    std::replace_if(result.begin(), result.end(), refused, '_');
    result = replaceAll(validXmlText(result), "\ufffd", "_");
    if (result.ends_with(' '))
        result.back() = '_';
    if (!result.empty() && !isAlnum(result[0]) && static_cast<unsigned char>(result[0]) < 0x80)
        result[0] = '_';
    return result;
}

/// An HDF5 identifier, closed by `close`.
template <herr_t (*close)(hid_t)>
class H5Id {
public:
    explicit H5Id(hid_t id) : _id(id) {}
    ~H5Id()
    {
        if (_id >= 0)
            close(_id);
    }
    H5Id(const H5Id&) = delete;
    H5Id& operator=(const H5Id&) = delete;

    [[nodiscard]] hid_t get() const { return _id; }

private:
    hid_t _id;
};

/// Where the file ends by the superblock that HDF5 writes at its start in the versions 2 and 3: the
/// signature, the version, the sizes of an offset and of a length, the flags, then the base address, the
/// address of the extension and the end-of-file address, relative to the base.
std::optional<std::size_t> endBySuperblock(const NC_memio& image)
{
    constexpr std::string_view signature = "\x89HDF\r\n\x1a\n";
    const std::string_view bytes(static_cast<const char*>(image.memory), image.size);
    constexpr std::size_t addresses = 12;
    if (!bytes.starts_with(signature) || bytes.size() < addresses || (bytes[8] != 2 && bytes[8] != 3))
        return std::nullopt;
    const auto offsetSize = static_cast<std::size_t>(bytes[9]);
    if ((offsetSize != 4 && offsetSize != 8) || bytes.size() < addresses + 3 * offsetSize)
        return std::nullopt;
    const auto address = [&](std::size_t index) {
        std::uint64_t value = 0;
        for (std::size_t i = offsetSize; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(bytes[addresses + index * offsetSize + i]);
        return value;
    };
    const std::uint64_t end = address(0) + address(2);
    return end > 0 && end <= image.size ? std::optional(static_cast<std::size_t>(end)) : std::nullopt;
}

/// How much of the buffer the file takes: it grows in steps of 64 kB and so ends in up to that many unused
/// bytes. The superblock tells where the file ends, or else HDF5, opening a copy of the buffer as a file;
/// should both fail, the whole buffer stays, which reads as the same file.
std::size_t fileSize(const NC_memio& image)
{
    if (const std::optional<std::size_t> end = endBySuperblock(image))
        return *end;
    const H5Id<H5Pclose> access(H5Pcreate(H5P_FILE_ACCESS));
    constexpr std::size_t growth = 65536;
    if (access.get() < 0 || H5Pset_fapl_core(access.get(), growth, false) < 0 ||
        H5Pset_file_image(access.get(), image.memory, image.size) < 0)
        return image.size;
    const H5Id<H5Fclose> file(H5Fopen("image", H5F_ACC_RDONLY, access.get()));
    const ssize_t used = file.get() < 0 ? -1 : H5Fget_file_image(file.get(), nullptr, 0);
    const bool known = used > 0 && static_cast<std::size_t>(used) <= image.size;
    return known ? static_cast<std::size_t>(used) : image.size;
}

/// HDF5 does not survive every allocation that fails. Its image of the file grows by reallocation, which
/// can hold the old and the new image at once, beside its own tables.
std::size_t memoryNeeded(std::size_t records)
{
    constexpr std::size_t perRecord = sizeof(double) + std::size(dataVariables) * sizeof(float);
    constexpr std::size_t tables = 4 << 20;
    return 2 * records * perRecord + tables;
}

} // namespace

/// The library's file, in memory. It begins as the empty file that the library made on a disk when the
/// program was built, so that it has what only such a file has: the variables keep the order of their
/// definition. One that is not completed is discarded.
class DreskNcFile::Handle : public NcFile {
public:
    Handle()
    {
        // HDF5 takes two files of the same name for one.
        static std::atomic<unsigned> counter = 0;
        const std::string name = "product-" + std::to_string(counter++) + ".nc";
        // The library takes over the memory, which it may grow, and hands it back when the file is closed.
        NC_memio image{.size = emptyNetcdf4File.size(), .memory = std::malloc(emptyNetcdf4File.size())};
        if (!image.memory)
            throw std::bad_alloc();
        std::memcpy(image.memory, emptyNetcdf4File.data(), image.size);
        int id = -1;
        ncCheck(nc_open_memio(name.c_str(), NC_WRITE, &image, &id), __FILE__, __LINE__);
        myId = id;
        nullObject = false;
    }

    ~Handle() override
    {
        if (!nullObject)
            nc_close(myId);
        nullObject = true;
    }

    /// Closes the file, and gives its bytes.
    Image finish()
    {
        NC_memio memory{};
        const int status = nc_close_memio(myId, &memory);
        // After a close that failed the library must not be asked again: it would crash.
        nullObject = true;
        Image image(memory.memory, memory.size);
        ncCheck(status, __FILE__, __LINE__);
        image.shorten(fileSize(memory));
        return image;
    }
};

DreskNcFile::DreskNcFile(std::int64_t launchTime, std::size_t records)
    : _file((requireMemory(memoryNeeded(records)), std::make_unique<Handle>()))
{
    makeGlobalAtts();
    makeVars(launchTime, records);
}

DreskNcFile::~DreskNcFile() = default;

void DreskNcFile::makeGlobalAtts()
{
    const std::pair<const char*, std::string> attributes[] = {
        {"Conventions", "CF-1.6"},
        {"RepoRevision", RevisionInfo::revision()},
        {"RepoLastChangedDate", RevisionInfo::date()},
        {"RepoId", RevisionInfo::hash()},
        {"RepoBranch", RevisionInfo::branch()},
        {"featureType", "trajectory"},
    };
    for (const auto& [name, text] : attributes)
        if (!text.empty())
            _file->putAtt(name, text);
}

void DreskNcFile::makeVars(std::int64_t launchTime, std::size_t records)
{
    const NcDim time = _file->addDim("time", records);
    const NcDim obs = _file->addDim("obs", 1);
    // A missing launch time is no time to count from.
    _launchKnown = !isMissing(static_cast<double>(launchTime));
    const std::string sinceLaunch =
        _launchKnown ? formatUtc("seconds since %Y-%m-%d %H:%M:%S UTC", launchTime) : "seconds";

    _file->addVar("trajectory", ncChar).putAtt("cf_role", "trajectory_id");
    const NcVar launch = described(_file->addVar("launch_time", ncInt), "sounding launch time", sinceLaunch);
    if (!_launchKnown)
        putMissingValue<int>(launch, ncInt);

    const NcVar timeVar =
        described(_file->addVar("time", ncDouble, time), "time since launch time", sinceLaunch);
    timeVar.putAtt("calendar", "standard");
    timeVar.putAtt("axis", "T");
    // The variables with an axis are themselves the coordinates.
    for (const Variable& variable : dataVariables)
        makeVar(*_file, variable, time, !variable.axis);

    putMissingValue<int>(
        described(_file->addVar("reference_time", ncInt, obs), "reference observation time", sinceLaunch),
        ncInt);
    for (const Variable& variable : referenceVariables)
        makeVar(*_file, variable, obs, false);
}

void DreskNcFile::addAtt(const std::string& name, const std::string& text)
{
    const std::string accepted = acceptableName(name);
    if (!accepted.empty() && accepted[0] != '_' && std::ranges::count(reservedAttributes, accepted) == 0)
        _file->putAtt(accepted, text);
}

void DreskNcFile::setVar(const std::string& name, std::span<const float> values)
{
    if (!values.empty())
        _file->getVar(name).putVar({0}, {values.size()}, values.data());
}

void DreskNcFile::setRefTime(int seconds)
{
    _file->getVar("reference_time").putVar(&seconds);
}

DreskNcFile::Image DreskNcFile::close()
{
    // Not written where it is defined: every change from defining to writing flushes the whole file.
    const int atLaunch = 0;
    if (_launchKnown)
        _file->getVar("launch_time").putVar(&atLaunch);
    return _file->finish();
}

} // namespace veyra
