#include "apps/veyraqc/VeyraQC.h"
#include "core/model/PhysicalLimits.h"
#include "core/util/Numbers.h"
#include "core/util/RevisionInfo.h"
#include "core/util/Strings.h"

#include <boost/program_options.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace veyra {

namespace po = boost::program_options;

namespace {

constexpr const char* qcModeList = " (the modes are none, normal, pass and tddrybias)";

/// The parser takes "nan" and "inf" for numbers.
template <typename Target>
po::typed_value<double>* finiteNumber(Target& target, const std::string& option)
{
    return po::value<double>()->notifier([&target, option](double value) {
        if (!std::isfinite(value))
            throw po::error("the argument for option '--" + option + "' is not a finite number");
        target = value;
    });
}

/// Whether a command line that failed names no product, as far as it can be told. Stray words and unknown
/// options are passed over; a line that cannot be taken apart at all tells nothing.
bool namesNoProduct(int argc, const char* const argv[], const po::options_description& options)
{
    try {
        const po::parsed_options parsed =
            po::command_line_parser(argc, argv).options(options).allow_unregistered().run();
        return std::ranges::none_of(parsed.options, [](const po::option& option) {
            return !option.unregistered &&
                   std::ranges::any_of(RequestedProducts::all, [&](const auto product) {
                       return option.string_key == (RequestedProducts().*product).name();
                   });
        });
    } catch (const po::error&) {
        return false;
    }
}

} // namespace

po::options_description VeyraQC::describeOptions()
{
    constexpr unsigned lineLength = 80;
    po::options_description options("Options", lineLength, lineLength / 2);
    auto add = options.add_options();
    const auto addProduct = [&](VeyraOutputFormat& product, const char* help) {
        add(product.spec().c_str(),
            po::value(&product.fileName)->implicit_value(VeyraOutputFormat::standardOutput), help);
    };

    add("input,i", po::value(&_input)->implicit_value("stdin"), "sounding data file");
    addProduct(_products.jov, "create jov");
    addProduct(_products.frd, "create frd");
    addProduct(_products.csv, "create csv");
    addProduct(_products.dresk, "create dresk");
    addProduct(_products.wmo, "create wmo");
    addProduct(_products.netcdf, "create netcdf");
    addProduct(_products.svg, "create skewt svg file");
    addProduct(_products.bufr, "create BUFR file");
    add("dims,d", po::value<std::string>(), "skewt dimensions pmin:pmax:tmin:tmax");
    add("qc,q", po::value<std::string>(), "Override QC mode: none, normal, pass, tddrybias");
    add("verbose,v", "verbose enabled");
    add("config,s", po::value(&_set1), "override active config set1 (obsolete)");
    add("config1,1", po::value(&_set1), "override active config set1");
    add("config2,2", po::value(&_set2), "override active config set2");
    add("options,o", po::value(&_overrides), "override config options opt1=val:opt2=val:...");
    add("sfcaltitude,x", finiteNumber(_surfaceAltitude, "sfcaltitude"),
        "sounding sfc alt (m) for upward integration");
    add("eodtime,t", finiteNumber(_endOfDrop, "eodtime"), "end of drop time override");
    add("help,h", "help");
    return options;
}

std::optional<int> VeyraQC::parseCommandLine(int argc, const char* const argv[])
{
    const po::options_description options = describeOptions();
    std::vector<std::string> mistakes;
    try {
        const po::positional_options_description noPositionalArguments;
        po::variables_map given;
        po::store(
            po::command_line_parser(argc, argv).options(options).positional(noPositionalArguments).run(),
            given);
        po::notify(given);
        if (!given.contains("help")) {
            mistakes = takeOptions(given);
            if (mistakes.empty())
                return std::nullopt;
        }
    } catch (const po::error& error) {
        mistakes.emplace_back(error.what());
        if (const auto* named = dynamic_cast<const po::error_with_option_name*>(&error);
            named && named->get_option_name() == "--qc")
            mistakes.back() += qcModeList;
        if (namesNoProduct(argc, argv, options))
            mistakes.emplace_back("No output format specified.");
    }

    for (const std::string& mistake : mistakes)
        if (!mistake.empty())
            std::cerr << mistake << '\n';
    std::cout << options << '\n';
    extraHelpText();
    return mistakes.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

std::vector<std::string> VeyraQC::takeOptions(const po::variables_map& given)
{
    std::vector<std::string> mistakes;
    _verbose = given.contains("verbose");

    if (given.contains("dims")) {
        const std::string dims = given["dims"].as<std::string>();
        _skewtDims = decodeDims(dims);
        if (!_skewtDims)
            mistakes.push_back("*** error in skewt dimensions '" + dims +
                               "': give four numbers pmin:pmax:tmin:tmax (hPa and degrees C), each minimum "
                               "below its maximum");
    }
    if (_endOfDrop < 0)
        mistakes.push_back(
            stringFormat("the argument ('%g') for option '--eodtime' is invalid: the end of the "
                         "drop is in seconds after launch",
                         _endOfDrop));

    if (_surfaceAltitude && !possible::surfaceAltitude.holds(*_surfaceAltitude))
        mistakes.push_back(
            stringFormat("the argument ('%g') for option '--sfcaltitude' is invalid: the surface "
                         "lies between %g and %g m",
                         *_surfaceAltitude, possible::surfaceAltitude.min, possible::surfaceAltitude.max));

    for (const VeyraOutputFormat* binary : {&_products.netcdf, &_products.bufr})
        if (binary->is_stdout())
            mistakes.push_back("-" + binary->spec().substr(binary->spec().find(',') + 1) + " (--" +
                               binary->name() + ") needs a file name: it cannot be written to stdout.");

    int requested = 0;
    for (const auto member : RequestedProducts::all) {
        const VeyraOutputFormat& product = _products.*member;
        if (!given.contains(product.name()))
            continue;
        ++requested;
        if (!product.enabled())
            mistakes.push_back(product.name() + " output filename cannot be empty.");
    }
    if (requested == 0)
        mistakes.emplace_back("No output format specified.");

    try {
        if (given.contains("qc"))
            _qcMode = VeyraConfigSet::stringToDoqc(given["qc"].as<std::string>());
    } catch (const std::runtime_error& error) {
        mistakes.push_back(error.what() + std::string(qcModeList));
    }
    return mistakes;
}

std::optional<skewt::Limits> VeyraQC::decodeDims(std::string_view text)
{
    const std::vector<std::string_view> fields = splitFields(text, ":");
    double numbers[4];
    if (fields.size() != std::size(numbers))
        return std::nullopt;
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        numbers[i] = parseNumber(fields[i]).value_or(missingValue);
        if (isMissing(numbers[i]))
            return std::nullopt;
    }

    const skewt::Limits limits{numbers[2], numbers[3], numbers[0], numbers[1]};
    return limits.valid() ? std::optional(limits) : std::nullopt;
}

void VeyraQC::extraHelpText()
{
    std::cout << "Multiple output products may be specified. Some options require\n"
                 "an argument and, if no argument is provided, the default\n"
                 "argument (=stdxxx) is used. For the \"-i\" option, the default\n"
                 "argument is stdin, and the input data can be piped in. For \n"
                 "other output options, the default argument is stdout.\n"
                 "Note that netcdf and BUFR files cannot be written to stdout\n"
                 "\n"
                 "The configuration file veyra.xml is looked for in the directory\n"
                 "named by VEYRACONFIG, then in the current working directory;\n"
                 "without one, built-in options are used. The files table_b_bufr\n"
                 "and table_d_bufr are taken from the directory named by\n"
                 "BUFR_TABLES, else from that of veyra.xml (without one, the\n"
                 "working directory) when it holds both; else the BUFR library's\n"
                 "own tables are used.\n"
                 "\n";
    printVersion(std::cout);
    std::cout << std::endl;
}

void VeyraQC::printVersion(std::ostream& out)
{
    if (const std::string revision = RevisionInfo::revision(); !revision.empty())
        out << "VeyraQC " << revision;
    if (const std::string date = RevisionInfo::date(); !date.empty())
        out << "\r\nVeyraQC " << date << "\r\n";
}

} // namespace veyra
