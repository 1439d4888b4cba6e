#pragma once

#include "core/config/VeyraConfigSet.h"
#include "support/Environment.h"
#include "support/TempDir.h"

#include <string>
#include <string_view>

namespace veyra::test {

/// Sends any bytes through recognition, reading, QC, levels and every writer, as VeyraQC does, and judges
/// the outcome. The tests of damaged input and the fuzzer share it.
class WholeRoad {
public:
    struct Outcome {
        bool processed = false;
        /// What must never happen: a refusal without a reason, or nan or inf in a product.
        std::string fault;
    };

    [[nodiscard]] Outcome run(std::string_view input, std::string_view extension, QcMode mode) const;

private:
    TempDir _dir;
    ScopedWorkingDir _workingDir{_dir.path()};
    ScopedEnv _configDir{"VEYRACONFIG", std::nullopt};
};

} // namespace veyra::test
