#include "gui/qtutil/MessageBoxes.h"

#include <QPointer>

namespace veyra {

QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    // Not on the stack: the parent may be deleted, and the box with it, while the box runs events.
    const QPointer<QMessageBox> box = new QMessageBox(icon, title, {}, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setDefaultButton(defaultButton);
    box->exec();
    if (!box)
        return QMessageBox::NoButton;
    const QMessageBox::StandardButton pressed = box->standardButton(box->clickedButton());
    delete box;
    return pressed;
}

void showInformation(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, QMessageBox::Information, title, text);
}

void showWarning(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, QMessageBox::Warning, title, text);
}

void showCritical(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, QMessageBox::Critical, title, text);
}

QString plainToolTip(const QString& text)
{
    return text.isEmpty() ? text : "<p style=\"white-space:pre\">" + text.toHtmlEscaped() + "</p>";
}

} // namespace veyra
