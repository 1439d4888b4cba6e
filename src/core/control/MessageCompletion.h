#pragma once

#include "core/wmo/AbrHeader.h"
#include "core/wmo/WMOsection10.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veyra {

class ConfigSet;
class EditorControl;

/// What a TEMP DROP message needs besides the sounding: the mission, the remarks and the heading. Their
/// texts go into the message in capitals, however they were typed.
struct MessageCompletion {
    // The 61616 group.
    std::string agency;  ///< the first 5 characters are sent
    std::string storm;   ///< the first 5
    std::string mission; ///< the first 12
    int obsNum = 99;     ///< below 1 is sent as 99

    /// The 62626 group.
    DropRemarks remarks;
    /// Its position is not used: that of the sounding takes its place.
    AbrHeader heading;

    /// From the options, with no free text and a heading dated two minutes from now.
    [[nodiscard]] static MessageCompletion fromOptions(const ConfigSet& config);

    /// What follows "61616 ", in fixed columns.
    [[nodiscard]] std::string text61616() const;

    // These change the controller's message, if it has one with such a section.
    void add61616(EditorControl& control) const;
    void add62626(EditorControl& control) const;
    /// The region is that of the launch position, else of the highest position, else of 0 N 0 E.
    void UpdateAbrHeader(EditorControl& control) const;

    /// All three for a descending sounding; the message of an ascent is left alone.
    void apply(EditorControl& control) const;
};

/// The issuing offices that "IcaoIndex" chooses from. The first is the operator's own, "OptIcao".
[[nodiscard]] std::vector<std::string> icaoOffices(const ConfigSet& config);
/// "IcaoIndex", or the built-in choice when it lies outside the list.
[[nodiscard]] int icaoIndex(const ConfigSet& config);
/// A line for the user, without a line end, when it lies outside; otherwise empty.
[[nodiscard]] std::string icaoIndexWarning(const ConfigSet& config);

/// The text of a group that was coded as `coded` and then edited by hand into `edited`, with the change that
/// coding it again as `recoded` makes: one run of words replaced by another, such as a remark added to the
/// 62626 line. Nothing unless the edited text holds that run, between the same words, once and once only.
[[nodiscard]] std::optional<std::string> carryEdit(std::string_view coded, std::string_view edited,
                                                   std::string_view recoded);

/// Completes a dropsonde's message from the controller's options, as is due after every `doWMO`.
/// Returns the `icaoIndexWarning` when a message was completed, for the caller to show.
[[nodiscard]] std::string completeMessage(EditorControl& control);

} // namespace veyra
