#include "gui/qtutil/MessageBoxes.h"

#include "gui/qtutil/Logging.h"

#include <QPointer>
#include <QPushButton>

namespace veyra {

namespace {

bool boxesShown = true;

/// The answer of a box that nobody sees.
QMessageBox::StandardButton unseenAnswer(QMessageBox::Icon icon, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton)
{
    logUnshownBox(icon, title, text);
    for (const QMessageBox::StandardButton closing : {QMessageBox::Cancel, QMessageBox::No})
        if (buttons.testFlag(closing))
            return closing;
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::NoButton;
}

enum class EnterKey { QtChooses, AnswersNothing };

QMessageBox::StandardButton runBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                   const QString& text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton, EnterKey enter)
{
    if (!boxesShown)
        return unseenAnswer(icon, title, text, buttons, defaultButton);

    // Not on the stack: the parent may be deleted, and the box with it, while the box runs events.
    const QPointer<QMessageBox> box = new QMessageBox(icon, title, {}, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setDefaultButton(defaultButton);
    if (enter == EnterKey::AnswersNothing)
        for (QAbstractButton* button : box->buttons())
            if (auto* push = qobject_cast<QPushButton*>(button))
                push->setAutoDefault(false);
    box->exec();
    if (!box)
        return QMessageBox::NoButton;
    const QMessageBox::StandardButton pressed = box->standardButton(box->clickedButton());
    delete box;
    return pressed;
}

} // namespace

void setMessageBoxesShown(bool shown)
{
    boxesShown = shown;
}

bool messageBoxesShown()
{
    return boxesShown;
}

void logUnshownBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    const QString line = title.isEmpty() ? text : title + ": " + text;
    if (icon == QMessageBox::Critical)
        qCCritical(wlog_util).noquote() << line;
    else
        qCWarning(wlog_util).noquote() << line;
}

QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return runBox(parent, icon, title, text, buttons, defaultButton, EnterKey::QtChooses);
}

QMessageBox::StandardButton askWithoutDefault(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons buttons)
{
    return runBox(parent, icon, title, text, buttons, QMessageBox::NoButton, EnterKey::AnswersNothing);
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
