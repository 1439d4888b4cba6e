#pragma once

#include "apps/veyraqc/PrefixedLines.h"
#include "apps/veyraqc/VeyraOutputFormat.h"
#include "core/config/VeyraConfigSet.h"
#include "core/skewt/Limits.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace veyra {

class StatusAgent;

/// Ends the run with status 1. Its text is the whole message for standard error.
struct RunFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The eight products, and where each goes.
struct RequestedProducts {
    VeyraOutputFormat jov{"jov,l"};
    VeyraOutputFormat frd{"frd,f"};
    VeyraOutputFormat csv{"csv,e"};
    VeyraOutputFormat dresk{"dresk,c"};
    VeyraOutputFormat wmo{"wmo,w"};
    VeyraOutputFormat netcdf{"netcdf,n"};
    VeyraOutputFormat svg{"svg,g"};
    VeyraOutputFormat bufr{"bufr,b"};

    static constexpr VeyraOutputFormat RequestedProducts::*all[] = {
        &RequestedProducts::jov,   &RequestedProducts::frd, &RequestedProducts::csv,
        &RequestedProducts::dresk, &RequestedProducts::wmo, &RequestedProducts::netcdf,
        &RequestedProducts::svg,   &RequestedProducts::bufr};
};

/// Owns VeyraQC's configuration, which it never saves, and takes one sounding to its products; after an
/// ascent that holds a descent, that one too. What makes it pointless to go on is thrown as `RunFailure`.
class QcProcessor {
public:
    /// Finds and reads veyra.xml. Warnings and failures go to `errors`; those that concern an input begin
    /// with its name.
    explicit QcProcessor(std::ostream& errors);
    virtual ~QcProcessor() = default;

    /// The products of the first pass; those of the derived pass get the suffix of the derived file.
    void setOutputOptions(RequestedProducts products) { _products = std::move(products); }
    /// In place of the options "SkewTtmin" and so on.
    void setSkewtDims(const skewt::Limits& limits) { _skewtDims = limits; }

    /// Builds the options of the coming pass anew: from set 1, or from set 2 once a derived file has been
    /// found. An empty name stands for the configuration's active set.
    void setupConfigSets(const std::string& set1, const std::string& set2);
    [[nodiscard]] VeyraConfigSet& getConfigSet() { return *_configSet; }
    /// Applies "name=value:name=value" to the present pass.
    void overrideConfigOptions(std::string_view text);

    /// False, with the reason on `errors`, when the input holds no valid sounding or something could not be
    /// written. No product is touched before the sounding has been read.
    bool processOneFile(const std::string& name, std::istream& input, bool verbose,
                        std::optional<double> surfaceAltitude);

    /// The descent that the first pass left for a second; empty when there is none.
    [[nodiscard]] const std::string& derivedSndFile() const { return _derivedFile; }

    /// Whether an input of that name is standard input.
    [[nodiscard]] static bool isStdin(std::string_view name) { return name.empty() || name == "stdin"; }

private:
    void tellWhereConfigIs();
    void openRegistry();
    void requireSet(const std::string& name) const;
    void warnOfMisreadOptions();
    /// Empty when neither the command line nor the configuration names one.
    [[nodiscard]] std::string set2Name() const;
    [[nodiscard]] std::string bufrTableDir() const;

    /// The steps of `processOneFile`, which names the input and what could not be written when memory runs
    /// out.
    bool process(const std::string& name, std::istream& input, bool verbose,
                 std::optional<double> surfaceAltitude);
    /// The products requested that were neither written nor refused.
    [[nodiscard]] std::vector<std::string> unsettledProducts() const;

    [[nodiscard]] bool usesStdout() const;
    void read(EditorControl& control, const std::string& name, std::istream& input);
    void refuseSharedFiles(const std::string& input, const std::string& derived) const;
    void prepareDerivedPass(const std::string& name, const std::string& derived, StatusAgent& status);

    void saveProducts(EditorControl& control);
    void reportReaderRemarks(const EditorControl& control);
    void reportQcErrors(const EditorControl& control);
    void saveTable(EditorControl& control, const Profile& table, const VeyraOutputFormat& product,
                   ProductFormat format, const char* status);
    void saveSvg(EditorControl& control, const Profile& table);
    void saveWMO(EditorControl& control);
    void refuse(const VeyraOutputFormat& product, std::string_view reason);
    /// Reports a failure to write the product, which is settled either way.
    void deliver(const VeyraOutputFormat& product, const SaveResult& result);
    void check(const SaveResult& result);

    std::ostream& _plainErrors;
    PrefixedLines _namer; ///< names the input being processed
    std::ostream _errors;
    std::string _configPath; ///< the last place tried when there is no file
    bool _haveConfigFile;
    std::unique_ptr<Registry> _registry;
    std::unique_ptr<VeyraConfigSet> _configSet;
    std::string _set2;

    RequestedProducts _products;
    std::optional<skewt::Limits> _skewtDims;
    std::string _derivedFile;
    bool _failed = false; ///< in the present pass
    /// The names of the products of the present pass that were written, or refused with the reason.
    std::vector<std::string> _settled;
};

} // namespace veyra
