#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

namespace veyra {

/// Whether a sounding is being read or processed. Every status message runs the pending events, so
/// whatever could change, delete or process a sounding asks here first. Meanwhile the window takes no
/// clicks or keys; the dialogs above it do.
class BusyState : public QObject {
public:
    /// The state is busy for as long as one of these lives.
    class Scope {
    public:
        explicit Scope(BusyState& state);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BusyState& _state;
    };

    explicit BusyState(QWidget& window) : _window(window) {}

    [[nodiscard]] bool isBusy() const { return _scopes > 0; }

    /// Does the work now, or else from the event loop once the state is idle, if `context` still exists.
    void whenIdle(QObject* context, std::function<void()> work);

private:
    struct Deferred {
        QPointer<QObject> context;
        std::function<void()> work;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void runDeferred();

    QWidget& _window;
    int _scopes = 0;
    std::deque<Deferred> _deferred;
};

} // namespace veyra
