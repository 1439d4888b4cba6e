#pragma once

#include <QSize>

class QWidget;

namespace veyra {

/// The largest size that the window may have on its screen, with room for the frame that the window
/// manager puts around it.
[[nodiscard]] QSize roomOnScreen(const QWidget& window);

/// Gives the window the size, or as much of it as its screen has room for.
void resizeWithinScreen(QWidget& window, QSize wanted);

} // namespace veyra
