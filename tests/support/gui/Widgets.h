#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;

// Finding and working widgets as a user does. What cannot be found, or is disabled, throws and so
// fails the test.
namespace veyra::test {

[[noreturn]] void throwNotFound(const QString& kind, const QString& name);

/// The descendant with that object name; with no name, the first of the type.
template <typename T>
[[nodiscard]] T& child(const QObject& root, const QString& name = {})
{
    T* found = root.findChild<T*>(name);
    if (!found)
        throwNotFound(T::staticMetaObject.className(), name);
    return *found;
}

/// By object name, else by text without its '&'.
[[nodiscard]] QAction& action(const QObject& root, const QString& nameOrText);
/// A push button, check box or radio button: by object name, else by text without its '&'.
[[nodiscard]] QAbstractButton& button(const QObject& root, const QString& nameOrText);
[[nodiscard]] QAbstractButton& button(const QObject& root, QDialogButtonBox::StandardButton which);

/// The texts of a menu's or toolbar's entries without their '&'; a separator is "-".
[[nodiscard]] QStringList entries(const QWidget& menu);

/// Shows the widget's window, brings the tab it lies on to the front and gives it the keyboard.
void focus(QWidget& widget);

/// Takes the focus first when the button is on screen, so that an edit in progress is finished.
void click(QAbstractButton& target);
void click(const QObject& root, const QString& nameOrText);
void click(const QObject& root, QDialogButtonBox::StandardButton which);

void trigger(const QObject& root, const QString& nameOrText);

void pressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Replaces the field's text key by key and stays in the field.
void type(QLineEdit& field, const QString& text);
/// Types the text and leaves the field, which finishes the edit.
void enter(QLineEdit& field, const QString& text);
void enter(const QObject& root, const QString& name, const QString& text);

/// Keys as a user types them without looking: each goes to whatever has the keyboard when its turn comes,
/// so that a dialog which one of them opens receives those that follow. "\t" is Tab, "\n" Enter and
/// "\u2193" the down arrow; the others are ASCII.
class Typist {
public:
    explicit Typist(QString keys) : _keys(std::move(keys)) {}

    /// Types the keys that are left. Called again from the answer to a dialog that one of them opened, it
    /// types the rest into that dialog.
    void typeOn();
    [[nodiscard]] bool done() const { return _keys.isEmpty(); }

private:
    QString _keys;
};

/// Picks the entry with that text, emitting `activated` too.
void choose(QComboBox& box, const QString& text);

/// Handles everything pending, `deleteLater` included.
void settle();

/// Runs events until the condition holds; false when it did not in time.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000);

} // namespace veyra::test
