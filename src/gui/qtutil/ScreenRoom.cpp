#include "gui/qtutil/ScreenRoom.h"

#include <QScreen>
#include <QWidget>

namespace veyra {

namespace {

/// A title bar and borders, which the window manager adds only once the window is shown.
constexpr QSize windowFrame(16, 40);

} // namespace

QSize roomOnScreen(const QWidget& window)
{
    return window.screen()->availableSize() - windowFrame;
}

void resizeWithinScreen(QWidget& window, QSize wanted)
{
    window.resize(wanted.boundedTo(roomOnScreen(window)));
}

} // namespace veyra
