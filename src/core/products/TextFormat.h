#pragma once

#include "core/control/EditorControl.h"
#include "core/control/Profile.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the four text formats share.
namespace veyra {

/// A number that can be printed: finite, and not the missing value.
[[nodiscard]] bool isPresent(double value);

/// One column of a table of numbers.
struct TextColumn {
    std::string_view separator;         ///< stands before the number
    Profile::Column Profile::*quantity; ///< null for a column that is always missing
    int width;
    int decimals;
    std::optional<double> missing; ///< what is printed for a missing value; none leaves the field empty
};

/// The table as the text formats print it, whose columns it borrows: the dew point is that of temperature
/// and humidity, never one that the input gave.
class PrintedTable {
public:
    explicit PrintedTable(const Profile& profile) : _profile(profile), _dewPoints(profile.dewPoints()) {}

    /// Prints the column `from` where the table has no column `quantity`.
    void fillAbsent(Profile::Column Profile::*quantity, Profile::Column Profile::*from)
    {
        _absent = quantity;
        _from = from;
    }

    [[nodiscard]] double at(Profile::Column Profile::*quantity, std::size_t row) const;
    [[nodiscard]] std::size_t nRows() const { return _profile.nRows(); }

private:
    const Profile& _profile;
    Profile::Column _dewPoints;
    Profile::Column Profile::*_absent = nullptr;
    Profile::Column Profile::*_from = nullptr;
};

void appendRow(std::string& out, std::span<const TextColumn> columns, const PrintedTable& table,
               std::size_t row);

/// The value in fixed notation, or `missing` in the same form when it is not present.
[[nodiscard]] std::string formatVal(double value, int width, int decimals, double missing = missingValue);

/// Whole degrees and minutes, without a sign: -105.25 gives "105 15.00".
[[nodiscard]] std::string formatLoc(double angle);
/// The same with the hemisphere, the first of the two letters for a negative angle: "105 15.00'W".
[[nodiscard]] std::string formatLoc(double angle, std::string_view hemispheres);

/// With blanks for line breaks, so that text from an input file cannot add lines to a header.
[[nodiscard]] std::string oneLine(std::string_view text);
/// Each as `oneLine`, with a line feed after it.
[[nodiscard]] std::string headerLines(std::initializer_list<std::string> lines);

/// "Project, flight" and "Platform type, identifier"; the second part only when there is one.
[[nodiscard]] std::string projectText(const SndMetaData& metadata);
[[nodiscard]] std::string platformText(const SndMetaData& metadata);
/// "2024, 09, 12, 17:42:10"
[[nodiscard]] std::string launchTimeText(const SndMetaData& metadata);
/// The GPS altitude of the launch, else its altitude, else the missing value.
[[nodiscard]] double bestLaunchAltitude(const SndMetaData& metadata);

/// "; TDDryBiasCorrApplied" when that correction was made, else nothing.
[[nodiscard]] std::string dryBiasNote(const EditorControl::Attributes& attributes);

} // namespace veyra
