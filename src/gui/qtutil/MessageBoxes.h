#pragma once

#include <QMessageBox>

#include <source_location>

// Modal boxes that show their text as it is. Qt's own functions guess whether a text is HTML, which a
// file name or a line quoted from a file must never be taken for.
namespace veyra {

/// Returns the button pressed. Closing the box counts as Cancel or No where there is one.
/// While boxes are off, the title and text go to the log and the answer is the one that closing the box
/// gives, else the default button, else OK. The log line names the place of the call, `from`.
QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                        std::source_location from = std::source_location::current());

/// A question that Enter does not answer: no button is the default, nor becomes it by having the focus.
QMessageBox::StandardButton askWithoutDefault(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons buttons,
                                              std::source_location from = std::source_location::current());

/// For a program run by a script, where a box would wait for an answer that nobody gives. On from the start.
void setMessageBoxesShown(bool shown);
[[nodiscard]] bool messageBoxesShown();

void showInformation(QWidget* parent, const QString& title, const QString& text,
                     std::source_location from = std::source_location::current());
void showWarning(QWidget* parent, const QString& title, const QString& text,
                 std::source_location from = std::source_location::current());
void showCritical(QWidget* parent, const QString& title, const QString& text,
                  std::source_location from = std::source_location::current());

/// Markup that shows the text literally, line breaks included: for tool tips, which have no plain mode.
/// Empty for an empty text.
[[nodiscard]] QString plainToolTip(const QString& text);

} // namespace veyra
