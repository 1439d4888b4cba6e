#include "gui/qtutil/TextPrinter.h"

#include "core/util/Files.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace veyra {

namespace {

// Millimetres.
constexpr QMarginsF margins(10, 7, 25, 25);
constexpr double bandHeight = 10;
constexpr double gap = 3;

// Points.
constexpr double headerRuleBelow = 2.5;
constexpr double footerRuleAbove = 1.25;

constexpr int rulePixels = 10;

/// The parts of a page, in device pixels.
struct Bands {
    QRectF header;
    QRectF subtitle;
    QRectF body;
    QRectF footer;
};

Bands bandsOf(const QPrinter& printer, bool hasSubtitle)
{
    const double x = mmToInch(1) * printer.logicalDpiX();
    const double y = mmToInch(1) * printer.logicalDpiY();
    const QRectF frame =
        printer.paperRect(QPrinter::DevicePixel)
            .adjusted(margins.left() * x, margins.top() * y, -margins.right() * x, -margins.bottom() * y);
    const QRectF header(frame.topLeft(), QSizeF(frame.width(), bandHeight * y));
    const double aboveBody = bandHeight + (hasSubtitle ? bandHeight : gap);
    return {header, header.translated(0, (bandHeight + gap) * y),
            frame.adjusted(0, aboveBody * y, 0, -(bandHeight + gap) * y),
            header.translated(0, frame.height() - header.height())};
}

QString leftAndRight(const QString& left, const QString& right)
{
    return QString(
               R"(<table width="100%"><tr><td align="left"><strong>%1</strong></td><td align="right"><strong>%2</strong></td></tr></table>)")
        .arg(left.toHtmlEscaped(), right.toHtmlEscaped());
}

void drawInBand(QPainter& painter, QTextDocument& text, const QRectF& band, Qt::Alignment alignment)
{
    text.setTextWidth(band.width());
    painter.save();
    painter.translate(band.topLeft());
    if (alignment & Qt::AlignBottom)
        painter.translate(0, band.height() - text.size().height());
    text.drawContents(&painter, QRectF({}, band.size()));
    painter.restore();
}

} // namespace

TextPrinter::TextPrinter(QPrinter& printer, const QTextDocument& document, PageTexts texts)
    : _printer(printer), _document(document), _texts(std::move(texts))
{
}

bool TextPrinter::print(QWidget* parent, const QString& dialogTitle) const
{
    selectNativeOutput(_printer);
    QPrintDialog dialog(&_printer, parent);
    dialog.setWindowTitle(dialogTitle);
    return dialog.exec() == QDialog::Accepted && printPages();
}

void TextPrinter::preview(QWidget* parent, const QString& dialogTitle) const
{
    selectNativeOutput(_printer);
    QPrintPreviewDialog dialog(&_printer, parent);
    dialog.setWindowTitle(dialogTitle);
    dialog.setMinimumSize(800, 620);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this] { printPages(); });
    dialog.exec();
}

bool TextPrinter::savePdf(const QString& path) const
{
    return printToPdf(_printer, path, [this] { return printPages(); });
}

bool TextPrinter::printPages() const
{
    const std::unique_ptr<QTextDocument> body(_document.clone());
    body->documentLayout()->setPaintDevice(&_printer);
    body->setPageSize(textRect().size());

    const std::vector<int> pages = pageSequence(_printer, body->pageCount());
    QPainter painter;
    if (pages.empty() || !painter.begin(&_printer))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    QPen pen = painter.pen();
    pen.setWidth(rulePixels);
    painter.setPen(pen);

    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !_printer.newPage())
            return false;
        paintPage(painter, *body, pages[i]);
    }
    return painter.end();
}

QRectF TextPrinter::textRect() const
{
    return bandsOf(_printer, _texts.subtitle.has_value()).body;
}

void TextPrinter::paintPage(QPainter& painter, QTextDocument& body, int page) const
{
    const Bands bands = bandsOf(_printer, _texts.subtitle.has_value());
    const double point = _printer.logicalDpiY() / 72.0;

    QTextDocument text;
    text.setDefaultFont(QFont("courier", 9, QFont::Bold));
    text.documentLayout()->setPaintDevice(&_printer);

    painter.drawLine(
        QLineF(bands.header.bottomLeft(), bands.header.bottomRight()).translated(0, headerRuleBelow * point));
    text.setHtml(leftAndRight(_texts.title, _texts.description));
    drawInBand(painter, text, bands.header, Qt::AlignBottom);

    text.setPlainText(_texts.subtitle.value_or(QString()));
    drawInBand(painter, text, bands.subtitle, Qt::AlignTop);

    painter.drawLine(
        QLineF(bands.footer.topLeft(), bands.footer.topRight()).translated(0, -footerRuleAbove * point));
    text.setHtml(leftAndRight(_texts.credit, QString("Page %1 of %2").arg(page).arg(body.pageCount())));
    drawInBand(painter, text, bands.footer, Qt::AlignTop);

    const double sliceTop = (page - 1) * bands.body.height();
    painter.save();
    painter.translate(bands.body.left(), bands.body.top() - sliceTop);
    body.drawContents(&painter, QRectF(QPointF(0, sliceTop), bands.body.size()));
    painter.restore();
}

std::vector<int> pageSequence(const QPrinter& printer, int pageCount)
{
    const int first = std::max(printer.fromPage(), 1);
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pageCount) : pageCount;
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const int passes = printer.collateCopies() ? copies : 1;
    const int repeats = printer.collateCopies() ? 1 : copies;

    std::vector<int> pages;
    for (int pass = 0; pass < passes; ++pass)
        for (int page = first; page <= last; ++page)
            pages.insert(pages.end(), repeats, page);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);
    return pages;
}

bool printToPdf(QPrinter& printer, const QString& path, const std::function<bool()>& paint)
{
    // QPrinter does not tell when a write fails, so the file gets the finished document from us.
    QTemporaryFile scratch;
    if (!scratch.open())
        return false;

    const QString printerName = printer.printerName();
    const QString fileName = printer.outputFileName();
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QPrinter::PageOrder order = printer.pageOrder();
    const int fromPage = printer.fromPage();
    const int toPage = printer.toPage();
    const int copies = printer.copyCount();

    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.fileName());
    printer.setPageOrder(QPrinter::FirstPageFirst);
    printer.setFromTo(0, 0);
    printer.setCopyCount(1);
    const bool painted = paint();

    printer.setOutputFileName(fileName);
    printer.setOutputFormat(format);
    if (format == QPrinter::NativeFormat)
        printer.setPrinterName(printerName);
    printer.setPageOrder(order);
    printer.setFromTo(fromPage, toPage);
    printer.setCopyCount(copies);

    const std::string pdf = scratch.readAll().toStdString();
    return painted && pdf.ends_with("%%EOF\n") && writeFile(QFile::encodeName(path).toStdString(), pdf);
}

void selectNativeOutput(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setOutputFileName({});
}

} // namespace veyra
