#pragma once

#include "apps/veyraqc/QcProcessor.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace boost::program_options {
class options_description;
class variables_map;
} // namespace boost::program_options

namespace veyra {

inline constexpr std::string_view noMemoryToRun =
    "*** Error: there is not memory enough for VeyraQC to run\n";

/// The command-line processor: one sounding in, every product named by an option out.
class VeyraQC {
public:
    /// Returns the exit status.
    int main(int argc, const char* const argv[]);

private:
    /// The exit status when the program is to end here, after the help or an error.
    [[nodiscard]] std::optional<int> parseCommandLine(int argc, const char* const argv[]);
    [[nodiscard]] boost::program_options::options_description describeOptions();
    /// Returns a line for each mistake; an empty one for a mistake that the help explains.
    [[nodiscard]] std::vector<std::string> takeOptions(const boost::program_options::variables_map& given);
    /// "pmin:pmax:tmin:tmax" in hPa and °C, each minimum below its maximum.
    [[nodiscard]] static std::optional<skewt::Limits> decodeDims(std::string_view text);
    static void extraHelpText();
    static void printVersion(std::ostream& out);

    void configure(QcProcessor& processor) const;
    /// Whether everything was read and written.
    [[nodiscard]] bool process(QcProcessor& processor) const;
    [[nodiscard]] bool processFile(QcProcessor& processor, const std::string& name) const;

    std::string _input;
    std::optional<skewt::Limits> _skewtDims;
    bool _verbose = false;
    std::string _set1;
    std::string _set2;
    std::string _overrides;
    std::optional<double> _surfaceAltitude; ///< m
    double _endOfDrop = 0;                  ///< s since launch
    std::optional<QcMode> _qcMode;          ///< none leaves the configuration's
    RequestedProducts _products;
};

} // namespace veyra
