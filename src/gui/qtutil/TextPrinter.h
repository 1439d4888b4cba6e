#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;

namespace veyra {

[[nodiscard]] constexpr double mmToInch(double millimetres)
{
    return millimetres * 0.039370147;
}

/// What stands around the body on every page, beside "Page n of m". All are plain text.
struct PageTexts {
    QString title;       ///< header, left
    QString description; ///< header, right
    /// Below the header. With none, as opposed to an empty one, the body begins higher.
    std::optional<QString> subtitle;
    QString credit; ///< footer, left
};

/// Prints a text document with a header and a footer on a printer that others use too.
/// The document itself is not changed.
class TextPrinter {
public:
    TextPrinter(QPrinter& printer, const QTextDocument& document, PageTexts texts);

    /// Asks with the print dialog and prints. False when it was cancelled or printing could not be done.
    bool print(QWidget* parent, const QString& dialogTitle) const;
    /// Runs a print preview dialog.
    void preview(QWidget* parent, const QString& dialogTitle) const;
    /// Writes all pages once; false when the file could not be written.
    [[nodiscard]] bool savePdf(const QString& path) const;

    /// Prints with the printer's present settings, as a preview's paint request needs it.
    bool printPages() const;

    /// The body of a page, in device pixels.
    [[nodiscard]] QRectF textRect() const;

private:
    void paintPage(QPainter& painter, QTextDocument& body, int page) const;

    QPrinter& _printer;
    const QTextDocument& _document;
    PageTexts _texts;
};

/// The pages, from 1, in the order in which they must be painted for the printer's range, page order,
/// copies and collation.
[[nodiscard]] std::vector<int> pageSequence(const QPrinter& printer, int pageCount);

/// Lets `paint` draw on the printer as a PDF file, whatever range and copies were last asked for, and then
/// puts the printer back as it was. False when `paint` says so or the file could not be written.
[[nodiscard]] bool printToPdf(QPrinter& printer, const QString& path, const std::function<bool()>& paint);

/// Points the printer at paper again, should a print dialog have sent it to a file.
void selectNativeOutput(QPrinter& printer);

} // namespace veyra
