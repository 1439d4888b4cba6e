#pragma once

#include "support/flight/Flight.h"

namespace veyra::test {

/// Puts the noise, checksum errors and spikes of the flight's plan on its records.
void disturb(Flight& flight);

} // namespace veyra::test
