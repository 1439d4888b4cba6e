#include "gui/qtutil/ScreenRoom.h"

#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace veyra {

namespace {

/// A title bar and borders, which the window manager adds only once the window is shown.
constexpr QSize windowFrame(16, 40);

QMargins frameOf(const QWidget& window)
{
    const QRect inside = window.geometry();
    const QRect outside = window.frameGeometry();
    return {inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
            outside.bottom() - inside.bottom()};
}

/// The frame that the window manager gives the window: the one it has, else one as large as the room that
/// `roomOnScreen` leaves for it. Another window's frame is no guide: a maximized one may have none.
QMargins expectedFrame(const QWidget& window)
{
    if (const QMargins own = frameOf(window); !own.isNull())
        return own;
    const int side = windowFrame.width() / 2;
    return {side, windowFrame.height() - side, side, side};
}

/// The start of a span of `length` about `centre`, within [first, first + room), or at `first` when it is
/// longer than that.
int within(int centre, int length, int first, int room)
{
    return std::max(first, std::min(centre - length / 2, first + room - length));
}

} // namespace

QSize roomOnScreen(const QWidget& window)
{
    return window.screen()->availableSize() - windowFrame;
}

void resizeWithinScreen(QWidget& window, QSize wanted)
{
    window.resize(wanted.boundedTo(roomOnScreen(window)));
}

void placeOnScreen(QWidget& window, const QWidget* over)
{
    const QRect screen = (over ? over->screen() : window.screen())->availableGeometry();
    const QSize frame = window.size().grownBy(expectedFrame(window));
    const QPoint centre = over ? over->window()->frameGeometry().center() : screen.center();
    window.move(within(centre.x(), frame.width(), screen.left(), screen.width()),
                within(centre.y(), frame.height(), screen.top(), screen.height()));
}

} // namespace veyra
