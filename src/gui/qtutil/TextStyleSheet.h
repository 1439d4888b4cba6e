#pragma once

#include <QString>

namespace veyra {

/// The style sheet that gives every widget this font.
[[nodiscard]] QString textStyleSheet(int sizePt, QString family);

} // namespace veyra
