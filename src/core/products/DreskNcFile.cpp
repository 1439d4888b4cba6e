#include "core/products/DreskNcFile.h"

#include "core/util/Missing.h"
#include "core/util/RevisionInfo.h"
#include "core/util/Strings.h"
#include "core/util/UtcTime.h"
#include "core/util/XmlText.h"

#include <H5public.h>
#include <netcdf>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace veyra {

namespace {

using namespace netCDF;

// HDF5's exit handler crashes on a file that could not be closed, as on a full disk. We close every file
// ourselves, and the handler can be declined only before the library's first use.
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

} // namespace

/// The library's file. Where the library cannot complete it, as on a full disk, it keeps the file open, and
/// its own destructor would print its error: the file is then emptied, so that what the library still
/// writes while closing it finds room. Should even that fail, the descriptor is closed here, as a removed
/// file that stays open keeps its space until the program ends.
class DreskNcFile::Handle : public NcFile {
public:
    explicit Handle(const std::string& path)
        : NcFile(path, NcFile::replace), _path(path), _identified(::stat(path.c_str(), &_created) == 0)
    {
    }

    ~Handle() override
    {
        if (!nullObject && nc_close(myId) != NC_NOERR) {
            // What the system said of the failure is its reason, to be reported after this.
            const int reason = errno;
            ::truncate(_path.c_str(), 0);
            if (nc_close(myId) != NC_NOERR && _identified)
                closeDescriptor();
            errno = reason;
        }
        nullObject = true;
    }

private:
    void closeDescriptor() const
    {
        const int descriptors = getdtablesize();
        for (int descriptor = 0; descriptor < descriptors; ++descriptor) {
            struct stat open {};
            if (::fstat(descriptor, &open) == 0 && open.st_dev == _created.st_dev &&
                open.st_ino == _created.st_ino)
                ::close(descriptor);
        }
    }

    std::string _path;
    struct stat _created {};
    bool _identified;
};

DreskNcFile::DreskNcFile(const std::string& path, std::int64_t launchTime, std::size_t records)
    : _file(std::make_unique<Handle>(path))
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

void DreskNcFile::close()
{
    // Not written where it is defined: every change from defining to writing flushes the whole file.
    const int atLaunch = 0;
    if (_launchKnown)
        _file->getVar("launch_time").putVar(&atLaunch);
    _file->close();
}

} // namespace veyra
