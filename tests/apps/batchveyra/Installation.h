#pragma once

#include "apps/batchveyra/BatchVeyraConfigSet.h"
#include "core/config/RegistryXML.h"
#include "core/util/Files.h"
#include "gui/qtutil/InitVeyraFiles.h"
#include "gui/qtutil/UserSettings.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"
#include "support/gui/Harness.h"

namespace veyra::test {

inline constexpr char firstSet[] = "operational-dropsonde";
inline constexpr char secondSet[] = "descending-NILP";

/// A drop with faults for quality control to remove, and nothing for it to complain of.
inline std::string dropFile()
{
    return printKortu(drop({.startHeight = 3000, .rate = 2, .noise = 1, .cabinWarm = true, .spikes = 0.01}));
}

/// An ascent from which a descent is derived.
inline std::string nilpFile()
{
    return printNilp(ascent({.burstHeight = 3000, .descentAfterBurst = true}));
}

/// The files of a new user, who has chosen `out` as the save folder and no product yet.
class Installation : public testing::Test {
protected:
    Installation() { configure("BatchSaveDir", out.path()); }

    /// Changes veyra.xml.
    void configure(std::string_view option, auto value, std::string_view set = firstSet) const
    {
        RegistryXML registry(configPath);
        ASSERT_TRUE(registry.useSet(set));
        BatchVeyraConfigSet config(registry);
        ASSERT_TRUE(config.set(option, value)) << option;
        ASSERT_TRUE(config.save(false));
    }

    const InitVeyraFiles installer{batchSettingsName, false};
    const std::string configPath = UserSettings(batchSettingsName).configPath().toStdString();
    TempDir in;
    TempDir out;
};

} // namespace veyra::test
