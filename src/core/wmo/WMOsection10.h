#pragma once

#include <string>

// The reconnaissance groups of a TEMP DROP. Every part has a section 10, and each takes the same texts.
namespace veyra {

class Levels;
class WMOsection;
struct SndMetaData;

/// The 62626 remarks that do not come from the levels. An empty text leaves its remark out.
struct DropRemarks {
    std::string text; ///< free text, such as "EYEWALL 045"
    int rexmt = -1;   ///< the number of the observation that is sent again; negative for none
    bool corrected = false;
    bool lastReport = false;
    std::string aev;  ///< the version code
    std::string atcf; ///< the storm's identifier

    friend bool operator==(const DropRemarks&, const DropRemarks&) = default;
};

/// Replaces all that stands from the 61616 group up to the remarks by the one line "61616 " + text.
void set61616(WMOsection& section, const std::string& text);

/// Replaces the 62626 group and all after it; leaves none when there is nothing to remark.
/// `meta` gives the launch time, from which the times of the levels count.
void set62626(WMOsection& section, const DropRemarks& remarks, const Levels& levels, const SndMetaData& meta);

} // namespace veyra
