#include "apps/veyraqt/mainwindow/BusyState.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace veyra {

namespace {

/// Releases pass, so that no button or key stays held down.
constexpr QEvent::Type blockedInput[] = {
    QEvent::MouseButtonPress, QEvent::MouseButtonDblClick, QEvent::Wheel, QEvent::KeyPress,
    QEvent::Shortcut,         QEvent::ContextMenu,
};

} // namespace

BusyState::Scope::Scope(BusyState& state) : _state(state)
{
    if (_state._scopes++ == 0)
        qApp->installEventFilter(&_state);
}

BusyState::Scope::~Scope()
{
    if (--_state._scopes > 0)
        return;
    qApp->removeEventFilter(&_state);
    if (!_state._deferred.empty())
        QTimer::singleShot(0, &_state, &BusyState::runDeferred);
}

void BusyState::whenIdle(QObject* context, std::function<void()> work)
{
    if (isBusy())
        _deferred.push_back({context, std::move(work)});
    else
        work();
}

void BusyState::runDeferred()
{
    while (!isBusy() && !_deferred.empty()) {
        const Deferred next = std::move(_deferred.front());
        _deferred.pop_front();
        if (next.context)
            next.work();
    }
}

bool BusyState::eventFilter(QObject* watched, QEvent* event)
{
    if (std::ranges::find(blockedInput, event->type()) == std::end(blockedInput))
        return false;
    // A click must be stopped at the native window already, or it would still move the focus.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget ? widget->window() == &_window : watched == _window.windowHandle();
}

} // namespace veyra
