// What a batch writes for one sounding.
#include "apps/batchveyra/Processor.h"
#include "core/control/EditorControl.h"
#include "core/control/MessageCompletion.h"
#include "core/control/Profile.h"
#include "core/products/Product.h"
#include "core/products/SoundingDiagram.h"
#include "core/util/Files.h"
#include "core/wmo/WMO.h"
#include "db/LevelsDB.h"
#include "gui/skewtqt/SoundingPicture.h"

namespace veyra {

namespace {

enum class Kind { RawTable, QcTable, Message, Svg, Png };

struct BatchProduct {
    std::string_view option;
    std::string_view suffix;
    Kind kind;
    ProductFormat format; ///< of a table
};

/// In the order in which they are written.
constexpr BatchProduct products[] = {
    // clang-format off
    {"BatchSaveRawXJD",   "RAW.xjd", Kind::RawTable, ProductFormat::Dresk},
    {"BatchSaveRawJOV",   "RAW.jov", Kind::RawTable, ProductFormat::JOV},
    {"BatchSaveRawCDF",   "RAW.nc",  Kind::RawTable, ProductFormat::Netcdf},
    {"BatchSaveRawCSV",   "RAW.csv", Kind::RawTable, ProductFormat::Csv},
    {"BatchSaveQCXJD",    "QC.xjd",  Kind::QcTable,  ProductFormat::Dresk},
    {"BatchSaveQCJOV",    "QC.jov",  Kind::QcTable,  ProductFormat::JOV},
    {"BatchSaveQCFRD",    "QC.frd",  Kind::QcTable,  ProductFormat::FRD},
    {"BatchSaveQCCDF",    "QC.nc",   Kind::QcTable,  ProductFormat::Netcdf},
    {"BatchSaveQCCSV",    "QC.csv",  Kind::QcTable,  ProductFormat::Csv},
    {"BatchSaveQCBUFR",   "QC.bfr",  Kind::QcTable,  ProductFormat::Bufr},
    {"BatchSaveWMO",      ".WMO",    Kind::Message},
    {"BatchSaveDereRAdu", ".svg",    Kind::Svg},
    {"BatchSaveSkewTPng", ".png",    Kind::Png},
    // clang-format on
};

/// Writes the products of one sounding, and builds each of its two tables at most once.
class Writer {
public:
    Writer(EditorControl& control, std::string bufrTableDir)
        : _control(control), _bufrTableDir(std::move(bufrTableDir))
    {
    }

    /// Why the product would hold nothing of the sounding; nothing when it would hold something.
    std::optional<std::string> whyEmpty(const BatchProduct& product)
    {
        switch (product.kind) {
        case Kind::RawTable:
            return whyRawProductIsEmpty(_control, raw());
        case Kind::QcTable:
            return whyProductIsEmpty(_control, qc(), product.format);
        case Kind::Message:
            _control.doWMO();
            return _control.wmo() ? std::nullopt : std::optional(whyNoMessage(_control));
        case Kind::Svg:
        case Kind::Png:
            break;
        }
        return whyProductIsEmpty(_control, qc(), ProductFormat::Dresk);
    }

    SaveResult write(const BatchProduct& product, const std::string& path)
    {
        switch (product.kind) {
        case Kind::RawTable:
            return saveProduct(product.format, path, {raw(), _control});
        case Kind::QcTable:
            return saveProduct(product.format, path, {qc(), _control, _control.levels(), _bufrTableDir});
        case Kind::Message:
            return saveMessage(path);
        case Kind::Svg:
            return saveSvg(path);
        case Kind::Png:
            break;
        }
        return savePng(path);
    }

    /// What there is to say about the message although it was written.
    [[nodiscard]] const std::string& warning() const { return _warning; }

private:
    const Profile& raw() { return _raw ? *_raw : _raw.emplace(Profile::fromRaw(_control)); }
    const Profile& qc() { return _qc ? *_qc : _qc.emplace(Profile::fromQC(_control)); }

    SaveResult saveMessage(const std::string& path)
    {
        _control.setStatus("Saving WMO format");
        _warning = completeMessage(_control);
        const bool appendNNNN = _control.getConfigSet().boolValue("TempAppendNNNN");
        return saveBytes(path, _control.wmo()->text(appendNNNN));
    }

    /// Always with the standard limits; only the PNG follows the options in that.
    SaveResult saveSvg(const std::string& path)
    {
        skewt::SkewTOptions options(_control.getConfigSet());
        options.limits = {};
        return saveBytes(path, soundingSvg(qc(), _control, options));
    }

    SaveResult savePng(const std::string& path)
    {
        const skewt::SkewTOptions options(_control.getConfigSet());
        const bool saved =
            saveSoundingPicture(path, qc(), _control, options, skewt::SkewTAdapter::PlotFileType::PNG);
        return saved ? SaveResult() : SaveResult::failure(path);
    }

    EditorControl& _control;
    std::string _bufrTableDir;
    std::optional<Profile> _raw;
    std::optional<Profile> _qc;
    std::string _warning;
};

} // namespace

std::string Processor::save(const QcINFO& info, EditorControl& control)
{
    Writer writer(control, _bufrTableDir);
    // Returns the complaint.
    const auto saveOne = [&](const BatchProduct& product, const std::string& path) -> std::string {
        _status.AppendStatus(", " + path);
        // A product that would hold nothing is not written, and what lies at its path stays.
        if (const auto empty = writer.whyEmpty(product))
            return path + " is not written: " + *empty + '\n';
        const std::string objection = _progress.claims.objection(path, info.path);
        const SaveResult result =
            objection.empty() ? writer.write(product, path) : SaveResult::failure(path, objection);
        if (!result)
            return result.error + '\n';
        _progress.claims.addProduct(path, info.path);
        return {};
    };

    const std::string base = baseName(info);
    std::string complaints;
    for (const BatchProduct& product : products) {
        const std::string path = base + std::string(product.suffix);
        if (_selections.boolValue(product.option) && (product.kind == Kind::RawTable || control.QCready()))
            complaints += saveOne(product, path);
        std::erase(_unsettled, path);
    }
    if (!writer.warning().empty())
        complaints += writer.warning() + '\n';
    return complaints + saveLevels(info.path, control);
}

std::vector<std::string> Processor::requestedProducts(const QcINFO& info) const
{
    std::vector<std::string> paths;
    for (const BatchProduct& product : products)
        if (_selections.boolValue(product.option))
            paths.push_back(baseName(info) + std::string(product.suffix));
    return paths;
}

std::string Processor::saveLevels(const std::string& path, const EditorControl& control)
{
    if (!_db || !control.levels() || !_selections.boolValue("BatchSaveLevels"))
        return {};
    return storeSounding(*_db, path, control.stationMetaData(), SoundingTypeName(control.soundingType()),
                         control.levels());
}

std::string Processor::baseName(const QcINFO& info) const
{
    std::string folder = _selections.text("BatchSaveDir");
    if (!folder.ends_with('/'))
        folder += folder.empty() ? "./" : "/";

    // A descent is named like its ascent with a 'd' at the very end, which would go with the extension.
    const std::string name = info.path.substr(parentPath(info.path).size());
    return folder + name.substr(0, name.rfind('.')) + (info.derived && name.ends_with('d') ? "d" : "");
}

} // namespace veyra
