#include "apps/veyraqc/QcProcessor.h"

#include "core/control/EditorControl.h"
#include "core/control/MessageCompletion.h"
#include "core/control/Profile.h"
#include "core/products/SoundingDiagram.h"
#include "core/readers/NilpFile.h"
#include "core/util/Files.h"
#include "core/util/OutOfMemory.h"
#include "core/util/RevisionInfo.h"
#include "core/util/Strings.h"
#include "core/wmo/WMO.h"

#include <algorithm>
#include <iostream>
#include <new>

namespace veyra {

namespace {

/// While it lives, what is written about an input begins with its name.
class NamedInput {
public:
    NamedInput(PrefixedLines& lines, const std::string& name) : _lines(lines)
    {
        _lines.setPrefix(name + ": ");
    }
    ~NamedInput() { _lines.setPrefix({}); }
    NamedInput(const NamedInput&) = delete;
    NamedInput& operator=(const NamedInput&) = delete;

private:
    PrefixedLines& _lines;
};

/// What the name of the derived file has beyond that of the input.
std::string derivedSuffix(const std::string& input, const std::string& derived)
{
    if (!derived.starts_with(input) || derived.size() == input.size())
        throw RunFailure("Something wrong with derived sounding name: " + derived);
    return derived.substr(input.size());
}

} // namespace

bool QcProcessor::processOneFile(const std::string& name, std::istream& input, bool verbose,
                                 std::optional<double> surfaceAltitude)
{
    refuseSharedFiles(name, {});
    _failed = false;
    _settled.clear();
    const NamedInput naming(_namer, isStdin(name) ? "stdin" : name);
    try {
        return process(name, input, verbose, surfaceAltitude);
    } catch (const std::bad_alloc&) {
        // The sounding is gone with the stack, and so is the memory that it held.
        _errors << "*** Error: " << outOfMemory << unwrittenProducts(unsettledProducts()) << '\n';
        renewMemoryAside();
        return false;
    }
}

std::vector<std::string> QcProcessor::unsettledProducts() const
{
    std::vector<std::string> names;
    for (const auto product : RequestedProducts::all)
        if (const VeyraOutputFormat& requested = _products.*product;
            requested.enabled() && std::ranges::find(_settled, requested.name()) == _settled.end())
            names.push_back(requested.name());
    return names;
}

bool QcProcessor::process(const std::string& name, std::istream& input, bool verbose,
                          std::optional<double> surfaceAltitude)
{
    StatusAgent silence;
    StatusAgentCout printer(usesStdout() ? _plainErrors : std::cout);
    StatusAgent& status = verbose ? printer : silence;
    status.SetStatus("Using configuration set " + _configSet->getSetName());
    if (surfaceAltitude)
        _configSet->add("SfcAltOverride", *surfaceAltitude, {.outputAttribute = true});

    EditorControl control(*_configSet, "Veyra " + RevisionInfo::revision());
    control.setStatusAgent(&status);
    read(control, name, input);
    reportReaderRemarks(control);
    if (!control.isValid())
        return false;

    control.qcProcess();
    const std::string derived = _derivedFile.empty() ? control.derivedSndFile() : "";
    if (!derived.empty())
        refuseSharedFiles(name, derived);
    if (contains(control.getSndfileErrorMsg() + control.qcErrorMsg(), NilpFile::notWrittenError))
        check(SaveResult::failure(NilpFile::derivedName(name)));
    if (contains(control.getSndfileErrorMsg(), NilpFile::occupiedError(name)))
        _failed = true;

    saveProducts(control);
    reportQcErrors(control);
    if (!derived.empty())
        prepareDerivedPass(name, derived, status);
    status.AppendStatus("...done.");
    return !_failed;
}

bool QcProcessor::usesStdout() const
{
    return std::ranges::any_of(RequestedProducts::all,
                               [this](auto product) { return (_products.*product).is_stdout(); });
}

void QcProcessor::read(EditorControl& control, const std::string& name, std::istream& input)
{
    // A derived file lies beside its input, and standard input lies nowhere.
    if (isStdin(name))
        _configSet->hold("descendingNILP", 0);
    control.getSounding(name, &input);
    _configSet->release("descendingNILP");
}

void QcProcessor::refuseSharedFiles(const std::string& input, const std::string& derived) const
{
    std::vector<std::string> taken = {isStdin(input) ? "/dev/stdin" : input};
    if (_haveConfigFile)
        taken.push_back(_configPath);
    if (!derived.empty())
        taken.push_back(derived);

    const auto claim = [&](const VeyraOutputFormat& product) {
        if (!product.isFile())
            return;
        for (const std::string& other : taken)
            if (sameFile(product.fileName, other))
                throw RunFailure(product.name() + " output would overwrite " + other);
        taken.push_back(product.fileName);
    };
    for (const auto product : RequestedProducts::all) {
        claim(_products.*product);
        if (!derived.empty())
            claim((_products.*product).withSuffix(derivedSuffix(input, derived)));
    }
}

void QcProcessor::prepareDerivedPass(const std::string& name, const std::string& derived, StatusAgent& status)
{
    if (set2Name().empty()) {
        _errors << "Active2 set not available. Can not process descending NILP sounding.\n";
        return;
    }
    status.SetStatus("Process descending NILP sounding " + derived);
    _derivedFile = derived;
    for (const auto product : RequestedProducts::all)
        _products.*product = (_products.*product).withSuffix(derivedSuffix(name, derived));
}

void QcProcessor::saveProducts(EditorControl& control)
{
    // The message alone takes no table, which is large for a long sounding.
    const bool tableNeeded = std::ranges::any_of(RequestedProducts::all, [this](auto product) {
        return product != &RequestedProducts::wmo && (_products.*product).enabled();
    });
    for (const std::string& note : control.valuesTakenAsMissing())
        _errors << "*** Warning: " << note << '\n';
    const Profile table = tableNeeded ? Profile::fromQC(control) : Profile{};
    saveTable(control, table, _products.dresk, ProductFormat::Dresk, "saving dresk format");
    saveTable(control, table, _products.jov, ProductFormat::JOV, "saving jov format");
    saveTable(control, table, _products.frd, ProductFormat::FRD, "saving frd format");
    saveTable(control, table, _products.netcdf, ProductFormat::Netcdf, "saving netcdf format");
    saveTable(control, table, _products.csv, ProductFormat::Csv, "saving csv format");
    saveSvg(control, table);

    if (_products.bufr.enabled() || _products.wmo.enabled())
        control.doLevels();
    saveTable(control, table, _products.bufr, ProductFormat::Bufr, "saving BUFR format");
    saveWMO(control);
}

/// What the reader skipped or doubted, or why it refused the input; each problem on a line of its own.
void QcProcessor::reportReaderRemarks(const EditorControl& control)
{
    const std::string remarks = control.getSndfileErrorMsg();
    for (std::string_view line : splitFields(remarks, "\n"))
        if (!trimmed(line).empty())
            _errors << (line.starts_with("- ") ? line.substr(2) : line) << '\n';
}

/// What the operator would have seen in the editor's summary. The products are written all the same.
void QcProcessor::reportQcErrors(const EditorControl& control)
{
    for (std::string_view line : splitFields(control.qcErrorMsg(), "\n"))
        if (!line.empty())
            _errors << "*** QC error: " << (line.starts_with("- ") ? line.substr(2) : line) << '\n';
}

void QcProcessor::saveTable(EditorControl& control, const Profile& table, const VeyraOutputFormat& product,
                            ProductFormat format, const char* status)
{
    if (!product.enabled())
        return;
    if (const auto reason = whyProductIsEmpty(control, table, format))
        return refuse(product, *reason);

    control.setStatus(status);
    deliver(product, product.handle(format, {table, control, control.levels(), bufrTableDir()}));
}

void QcProcessor::saveSvg(EditorControl& control, const Profile& table)
{
    if (!_products.svg.enabled())
        return;
    if (const auto reason = whyProductIsEmpty(control, table, ProductFormat::Dresk))
        return refuse(_products.svg, *reason);

    control.setStatus("saving skewt svg format");
    skewt::SkewTOptions options(*_configSet);
    options.limits = _skewtDims.value_or(options.limits);
    const VeyraOutputFormat& product = _products.svg;
    deliver(product, product.handle([&](std::ostream& out) {
        writeSoundingSvg(out, table, control, options);
        return out.flush() ? SaveResult() : SaveResult::failure(product.fileName);
    }));
}

void QcProcessor::saveWMO(EditorControl& control)
{
    if (!_products.wmo.enabled())
        return;
    control.doWMO();
    control.setStatus("saving WMO format");
    if (!control.wmo())
        return refuse(_products.wmo, whyNoMessage(control));

    if (const std::string warning = completeMessage(control); !warning.empty())
        _errors << warning << '\n';
    deliver(_products.wmo,
            _products.wmo.handle(control.wmo()->text(_configSet->boolValue("TempAppendNNNN"))));
}

/// A product that would hold nothing is not written: the run fails, and what lies at its path stays.
void QcProcessor::refuse(const VeyraOutputFormat& product, std::string_view reason)
{
    _errors << "*** Error: the " << product.name() << " product is not written: " << reason << '\n';
    _failed = true;
    _settled.push_back(product.name());
}

void QcProcessor::deliver(const VeyraOutputFormat& product, const SaveResult& result)
{
    check(result);
    _settled.push_back(product.name());
}

void QcProcessor::check(const SaveResult& result)
{
    if (result)
        return;
    _errors << result.error << '\n';
    _failed = true;
}

} // namespace veyra
