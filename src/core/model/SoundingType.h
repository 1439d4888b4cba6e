#pragma once

#include <string>

namespace veyra {

/// The kind of input file.
enum class SoundingType {
    Unknown = 0, ///< also an ascent read from CSV
    Thorv = 1,
    Dresk = 2,
    Kortu = 3, ///< also VYK, Zorbe and a drop read from CSV
    KortuVariant = 4,
    Nilp = 5,
    Jov = 6,
    Frd = 7,
    Csv = 8,
    Wmo = 9,
    Mw41 = 10,
};

[[nodiscard]] std::string SoundingTypeName(SoundingType type);

} // namespace veyra
