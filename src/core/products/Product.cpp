#include "core/products/Product.h"

#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/control/Profile.h"
#include "core/products/DataFileSaveBufr.h"
#include "core/products/DataFileSaveCsv.h"
#include "core/products/DataFileSaveDresk.h"
#include "core/products/DataFileSaveFRD.h"
#include "core/products/DataFileSaveJOV.h"
#include "core/products/DataFileSaveNetcdf.h"
#include "core/products/bufr/BufrSamples.h"
#include "core/util/Files.h"

#include <cerrno>
#include <ostream>
#include <string>
#include <system_error>

namespace veyra {

namespace {

constexpr std::string_view onlyBufr = "a TEMP message as input gives the BUFR product alone";

std::string noQcData(const EditorControl& control)
{
    return control.QCready() || control.getConfigSet().value("DoQC") != 0
               ? "there are no QC data"
               : "there are no QC data (DoQC is 0)";
}

/// A BUFR sample needs a pressure or a height to stand anywhere in the profile. The launch observation
/// alone holds nothing of the sounding.
bool hasVerticalPlace(const Profile& table)
{
    for (std::size_t row = table.firstDataIsPrelaunch ? 1 : 0; row < table.nRows(); ++row)
        if (!isMissing(Profile::at(table.pres, row)) || !isMissing(Profile::at(table.alt, row)))
            return true;
    return false;
}

} // namespace

std::optional<std::string> whyProductIsEmpty(const EditorControl& control, const Profile& table,
                                             ProductFormat format)
{
    if (!control.QCready())
        return noQcData(control);
    if (control.soundingType() == SoundingType::Wmo) {
        if (format != ProductFormat::Bufr)
            return std::string(onlyBufr);
        if (bufr::messageSamples(control.tempDecode(), true).empty())
            return "the message holds no level with a pressure";
    } else if (format != ProductFormat::Bufr && table.nRows() == 0) {
        return "the QC table has no rows";
    } else if (format == ProductFormat::Bufr && !hasVerticalPlace(table)) {
        return "no row of the QC table has a pressure or a height";
    }
    return std::nullopt;
}

std::optional<std::string> whyRawProductIsEmpty(const EditorControl& control, const Profile& table)
{
    if (control.soundingType() == SoundingType::Wmo)
        return std::string(onlyBufr);
    if (table.nRows() == 0)
        return "the raw table has no rows";
    return std::nullopt;
}

std::string whyNoMessage(const EditorControl& control)
{
    if (!control.QCready())
        return noQcData(control);
    if (control.soundingType() == SoundingType::Wmo)
        return std::string(onlyBufr);
    if (!control.levels())
        return "there are no levels";
    return control.getConfigSet().boolValue("DoWMO") ? "the message would hold no level of data"
                                                     : "DoWMO is 0";
}

std::string_view extensionOf(ProductFormat format)
{
    constexpr std::string_view extensions[] = {".xjd", ".nc", ".csv", ".jov", ".frd", ".bfr"};
    return extensions[static_cast<int>(format)];
}

SaveResult SaveResult::failure(std::string_view path, std::string_view reason)
{
    std::string error = "cannot write: " + std::string(path);
    if (!reason.empty())
        error.append(" (").append(reason).append(")");
    return {error};
}

SaveResult saveProduct(ProductFormat format, const std::string& path, const ProductSource& source)
{
    return saveFrom(path, [&](std::ostream& out) { return writeProduct(format, path, out, source); });
}

SaveResult saveFrom(const std::string& path, const std::function<SaveResult(std::ostream&)>& write)
{
    // A product that cannot be made then leaves the earlier one in place.
    SaveResult made;
    errno = 0;
    const bool written = writeFileFrom(path, [&](std::ostream& out) {
        made = write(out);
        return static_cast<bool>(made);
    });
    if (!made)
        return made;
    return written ? SaveResult()
                   : SaveResult::failure(path, errno ? std::generic_category().message(errno) : "");
}

SaveResult writeProduct(ProductFormat format, const std::string& name, std::ostream& out,
                        const ProductSource& source)
{
    switch (format) {
    case ProductFormat::Dresk:
        return DataFileSaveDresk(name, out, source.profile, source.control).result();
    case ProductFormat::Csv:
        return DataFileSaveCsv(name, out, source.profile, source.control).result();
    case ProductFormat::JOV:
        return DataFileSaveJOV(name, out, source.profile, source.control).result();
    case ProductFormat::FRD:
        return DataFileSaveFRD(name, out, source.profile, source.control).result();
    case ProductFormat::Netcdf:
        return DataFileSaveNetcdf(name, out, source.profile, source.control).result();
    case ProductFormat::Bufr:
        return DataFileSaveBufr(source.bufrTableDir, name, out, source.profile, source.control, source.levels)
            .result();
    }
    return SaveResult::failure(name, "there is no such format");
}

SaveResult saveBytes(const std::string& path, std::string_view bytes)
{
    errno = 0;
    if (writeFile(path, bytes))
        return {};
    return SaveResult::failure(path, errno ? std::generic_category().message(errno) : "");
}

} // namespace veyra
