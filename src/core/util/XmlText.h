#pragma once

#include <string>
#include <string_view>

namespace veyra {

/// UTF-8 that any XML reader accepts: characters that XML 1.0 forbids become blanks, and bytes that are
/// not UTF-8 the replacement character. Markup is left to `escapeMarkup`.
[[nodiscard]] std::string validXmlText(std::string_view text);

} // namespace veyra
