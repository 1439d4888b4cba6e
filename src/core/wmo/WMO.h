#pragma once

#include "core/wmo/WMOsection.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace veyra {

class Levels;
struct SndMetaData;

/// WMO FM 35, FM 36, FM 38 and FM 37. The numbers are those of the option "TempMsgType".
enum class TempMsgType { Temp = 0, TempShip = 1, TempMobil = 2, TempDrop = 3 };

/// The option's value, truncated. Anything outside 0 to 3 counts as TEMP MOBIL.
[[nodiscard]] TempMsgType tempMsgTypeFromOption(double value);

/// A and B reach from the surface to 100 hPa inclusive; C and D lie above.
enum class WMOpartType { A = 0, B = 1, C = 2, D = 3 };

struct WMOpart {
    WMOpartType type;
    /// By ascending number. A section may be empty.
    std::vector<WMOsection> sections;

    /// Goes in front of the first section whose number is not smaller.
    void addSection(WMOsection section);
};

/// One coded message. A value: it refers to nothing once it is built, and its groups are open to editing.
class WMO {
public:
    /// `icao` and `abrHdrOverride` go into the heading of an ascent. A TEMP DROP gets a placeholder heading
    /// and a bare 61616, to be completed by `AbrHeader::create`, `set61616` and `set62626`.
    WMO(const Levels& levels, TempMsgType type, const SndMetaData& meta, bool excludeAbrHdr = false,
        const std::string& icao = {}, const std::string& abrHdrOverride = {});

    /// A and B, then C and D when a level lies above 100 hPa.
    std::vector<WMOpart> parts;

    [[nodiscard]] TempMsgType type() const { return _type; }
    [[nodiscard]] int groupCount() const;

    /// The sections with this number, part by part. They stay valid until parts or sections are added.
    [[nodiscard]] std::vector<WMOsection*> findSection(int number);
    [[nodiscard]] std::vector<const WMOsection*> findSection(int number) const;

    /// Lines of at most 11 groups, each group followed by a blank. A group of more than 64 characters is
    /// cut into lines of 65.
    [[nodiscard]] std::vector<std::string> textLines() const;
    /// The lines without their trailing blanks, each with a line end; "NNNN" gets none.
    [[nodiscard]] std::string text(bool appendNNNN = false) const;
    /// Writes `text` and flushes; false when the stream failed.
    [[nodiscard]] bool saveTextFile(std::ostream& out, bool appendNNNN) const;

    /// Sets or removes the layer of doubtful heights (10166) between two pressures (hPa) in a part of a
    /// TEMP DROP.
    void doubtfulHts(bool add, double first, double second, WMOpartType part);

private:
    TempMsgType _type;
};

} // namespace veyra
