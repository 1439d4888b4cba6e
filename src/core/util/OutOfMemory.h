#pragma once

#include <string>
#include <string_view>
#include <vector>

// What every program says when the memory runs out while it processes an input.
namespace veyra {

inline constexpr std::string_view outOfMemory = "the input needs more memory than there is to process it";

/// "; the a, b and c products are not written", or nothing when there are none.
[[nodiscard]] std::string unwrittenProducts(std::vector<std::string> names);

/// `outOfMemory` with the products that it cost, for the start of a sentence.
[[nodiscard]] std::string outOfMemorySentence(const std::vector<std::string>& unwritten);

} // namespace veyra
