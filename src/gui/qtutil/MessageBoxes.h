#pragma once

#include <QMessageBox>

// Modal boxes that show their text as it is. Qt's own functions guess whether a text is HTML, which a
// file name or a line quoted from a file must never be taken for.
namespace veyra {

/// Returns the button pressed. Closing the box counts as Cancel or No where there is one.
/// While boxes are off, the title and text go to the log and the answer is the one that closing the box
/// gives, else the default button, else OK.
QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

/// A question that Enter does not answer: no button is the default, nor becomes it by having the focus.
QMessageBox::StandardButton askWithoutDefault(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons buttons);

/// For a program run by a script, where a box would wait for an answer that nobody gives. On from the start.
void setMessageBoxesShown(bool shown);
[[nodiscard]] bool messageBoxesShown();
/// What a box that is not shown leaves: one log line of its title and text.
void logUnshownBox(QMessageBox::Icon icon, const QString& title, const QString& text);

void showInformation(QWidget* parent, const QString& title, const QString& text);
void showWarning(QWidget* parent, const QString& title, const QString& text);
void showCritical(QWidget* parent, const QString& title, const QString& text);

/// Markup that shows the text literally, line breaks included: for tool tips, which have no plain mode.
/// Empty for an empty text.
[[nodiscard]] QString plainToolTip(const QString& text);

} // namespace veyra
