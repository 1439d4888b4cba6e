#pragma once

#include <QScrollArea>

namespace veyra {

/// An unseen frame that takes over the contents and scrolls them when the screen is too small.
[[nodiscard]] inline QScrollArea* scrolling(QWidget* contents)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(contents);
    return area;
}

} // namespace veyra
