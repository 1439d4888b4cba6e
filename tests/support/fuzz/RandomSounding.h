#pragma once

#include "core/control/Profile.h"
#include "core/levels/Levels.h"
#include "core/model/Series.h"
#include "core/model/SndMetaData.h"
#include "core/wmo/WMO.h"
#include "support/fuzz/FuzzBytes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veyra::test {

/// The quality-controlled series of an ascent or a drop that the bytes describe: layers of constant lapse
/// rate in which humidity and wind move towards new values, pressures that follow from the temperatures
/// by the hypsometric equation, and gaps in the temperature and humidity or in the winds. Whatever the
/// bytes, the series are such as quality control could leave. The pressure has no gaps: the height of a
/// standard level in one would follow the interpolation, not the air.
struct RandomSounding {
    explicit RandomSounding(FuzzBytes& bytes);

    [[nodiscard]] LevelSeries series() const { return {pres, tdry, rh, wspd, wdir, u, v, alt, lat, lon, dz}; }
    /// With the tags that a user set in the editor.
    [[nodiscard]] Levels levels() const;

    Series pres, tdry, rh, wspd, wdir, u, v, alt, lat, lon, dz;
    /// The same samples in one table, missing where a series has a gap.
    Profile profile;
    LevelSettings settings;
    SndMetaData meta;
    TempMsgType type = TempMsgType::Temp;
    /// The output attributes that the BUFR writer reads.
    std::map<std::string, std::string> attributes;

private:
    struct Tag {
        int level;                         ///< taken modulo the number of levels
        std::optional<LevelFieldId> field; ///< the whole level when none
    };
    std::vector<Tag> _tags;
    /// In a deep low only the surface pressure tells the thousands of the lowest standard heights.
    bool _deepLow = false;
};

} // namespace veyra::test
