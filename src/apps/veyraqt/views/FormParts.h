#pragma once

#include <QString>

#include <string>

class QLabel;
class QWidget;

// What the pages that are forms, Main and Comm, are made of.
namespace veyra {

/// Fills the page with a widget that scrolls when the window is too small for it, and returns that.
[[nodiscard]] QWidget* scrollingBody(QWidget& page);

/// A subdued label, which heads a column or names a value.
[[nodiscard]] QLabel* captionLabel(const QString& text);
/// Plain text that can be selected.
[[nodiscard]] QLabel* valueLabel(const QString& objectName, const QString& text = {});

/// The option that a widget edits, which is its object name.
[[nodiscard]] std::string optionOf(const QWidget& widget);

void fitToCharacters(QWidget& field, int count);

} // namespace veyra
