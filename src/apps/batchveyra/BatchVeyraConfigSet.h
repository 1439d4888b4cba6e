#pragma once

#include "core/config/VeyraConfigSet.h"

namespace veyra {

/// The built-in options, and with them the save folder and the product choices of a batch.
class BatchVeyraConfigSet : public VeyraConfigSet {
public:
    explicit BatchVeyraConfigSet(Registry& registry) : VeyraConfigSet(registry) { add(batchOptions()); }
};

} // namespace veyra
