#pragma once

#include <QSize>

class QWidget;

namespace veyra {

/// The largest size that the window may have on its screen, with room for the frame that the window
/// manager puts around it.
[[nodiscard]] QSize roomOnScreen(const QWidget& window);

/// Gives the window the size, or as much of it as its screen has room for.
void resizeWithinScreen(QWidget& window, QSize wanted);

/// Moves the window, at the size it has, so that it lies on the screen of `over` (or its own) with its
/// frame: centred over `over`, or over the screen, as far as the screen allows. Called before the window
/// is shown, it tells the window manager where the frame goes, which a window shown before it is moved
/// would not: its frame is not yet known then, and its title bar could end up above the screen.
void placeOnScreen(QWidget& window, const QWidget* over);

} // namespace veyra
