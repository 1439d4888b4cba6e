#include "support/gui/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <stdexcept>

namespace veyra::test {

namespace {

QString withoutMnemonic(QString text)
{
    for (int at = text.indexOf('&'); at >= 0; at = text.indexOf('&', at + 1))
        text.remove(at, 1);
    return text;
}

template <typename T>
T& byNameOrText(const QObject& root, const QString& wanted)
{
    if (T* named = root.findChild<T*>(wanted))
        return *named;
    for (T* candidate : root.findChildren<T*>())
        if (withoutMnemonic(candidate->text()) == wanted)
            return *candidate;
    throwNotFound(T::staticMetaObject.className(), wanted);
}

void requireEnabled(bool enabled, const QString& name)
{
    if (!enabled)
        throw std::runtime_error("\"" + name.toStdString() + "\" is disabled");
}

} // namespace

void throwNotFound(const QString& kind, const QString& name)
{
    throw std::runtime_error("no " + kind.toStdString() + " \"" + name.toStdString() + "\"");
}

QAction& action(const QObject& root, const QString& nameOrText)
{
    return byNameOrText<QAction>(root, nameOrText);
}

QAbstractButton& button(const QObject& root, const QString& nameOrText)
{
    return byNameOrText<QAbstractButton>(root, nameOrText);
}

QAbstractButton& button(const QObject& root, QDialogButtonBox::StandardButton which)
{
    const auto* window = qobject_cast<const QWidget*>(&root);
    for (const QDialogButtonBox* box : root.findChildren<QDialogButtonBox*>())
        if (box->button(which) && (!window || box->window() == window->window()))
            return *box->button(which);
    throwNotFound("standard button", QString::number(which, 16));
}

QStringList entries(const QWidget& menu)
{
    QStringList texts;
    for (const QAction* entry : menu.actions())
        if (entry->isVisible())
            texts << (entry->isSeparator() ? "-" : withoutMnemonic(entry->text()));
    return texts;
}

void focus(QWidget& widget)
{
    for (QWidget* above = widget.parentWidget(); above; above = above->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(above))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i) == &widget || tabs->widget(i)->isAncestorOf(&widget))
                    tabs->setCurrentIndex(i);

    QWidget* window = widget.window();
    if (QApplication::activeWindow() != window) {
        window->show();
        window->activateWindow();
        if (!waitUntil([&] { return QApplication::activeWindow() == window; }))
            throw std::runtime_error("the window does not become active");
    }
    widget.setFocus(Qt::MouseFocusReason);
}

void click(QAbstractButton& target)
{
    requireEnabled(target.isEnabled(), target.text());
    if (target.isVisible() && (target.focusPolicy() & Qt::ClickFocus))
        focus(target);
    target.click();
}

void click(const QObject& root, const QString& nameOrText)
{
    click(button(root, nameOrText));
}

void click(const QObject& root, QDialogButtonBox::StandardButton which)
{
    click(button(root, which));
}

void trigger(const QObject& root, const QString& nameOrText)
{
    QAction& found = action(root, nameOrText);
    requireEnabled(found.isEnabled(), nameOrText);
    found.trigger();
}

void pressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&widget, key, modifiers);
}

void type(QLineEdit& field, const QString& text)
{
    requireEnabled(field.isEnabled(), field.objectName());
    focus(field);
    field.selectAll();
    pressKey(field, Qt::Key_Delete);
    // QTest::keyClicks knows ASCII only.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void enter(QLineEdit& field, const QString& text)
{
    type(field, text);
    field.clearFocus();
}

void enter(const QObject& root, const QString& name, const QString& text)
{
    enter(child<QLineEdit>(root, name), text);
}

void Typist::typeOn()
{
    while (!_keys.isEmpty()) {
        const QChar key = _keys.front();
        _keys.remove(0, 1);
        // A dialog takes the keyboard once it is on the screen.
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && !waitUntil([modal] { return QApplication::activeWindow() == modal; }))
            throw std::runtime_error("the dialog does not take the keyboard");
        QWidget* target = QApplication::focusWidget();
        if (!target)
            throw std::runtime_error("nothing has the keyboard");
        if (key == '\t')
            QTest::keyClick(target, Qt::Key_Tab);
        else if (key == '\n')
            QTest::keyClick(target, Qt::Key_Return);
        else if (key == QChar(0x2193))
            QTest::keyClick(target, Qt::Key_Down);
        else
            QTest::keyClick(target, key.toLatin1());
    }
}

void choose(QComboBox& box, const QString& text)
{
    requireEnabled(box.isEnabled(), box.objectName());
    const int index = box.findText(text);
    if (index < 0)
        throwNotFound("entry", text);
    box.setCurrentIndex(index);
    emit box.activated(index);
    emit box.textActivated(text);
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    return QTest::qWaitFor(condition, milliseconds);
}

} // namespace veyra::test
