#include "apps/veyraqt/views/PicturePrinter.h"

#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/TextPrinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veyra {

PicturePrinter::PicturePrinter(QPrinter& printer, Paint paint)
    : _printer(printer), _earlierLayout(printer.pageLayout()), _paint(std::move(paint))
{
}

PicturePrinter::~PicturePrinter()
{
    _printer.setPageOrientation(_earlierLayout.orientation());
    _printer.setPageMargins(_earlierLayout.margins(), _earlierLayout.units());
}

bool PicturePrinter::print(QWidget* parent, const QString& dialogTitle) const
{
    selectNativeOutput(_printer);
    setUpPage();
    QPrintDialog dialog(&_printer, parent);
    dialog.setWindowTitle(dialogTitle);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const bool printed = printPage();
    if (!printed)
        showWarning(parent, tr("Print Error"), tr("Veyra cannot print the page."));
    return printed;
}

void PicturePrinter::preview(QWidget* parent, const QString& dialogTitle) const
{
    selectNativeOutput(_printer);
    setUpPage();
    QPrintPreviewDialog dialog(&_printer, parent);
    dialog.setWindowTitle(dialogTitle);
    dialog.setMinimumSize(800, 620);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this] { printPage(); });
    dialog.exec();
}

bool PicturePrinter::savePdf(const QString& path) const
{
    return printToPdf(_printer, path, [this] {
        setUpPage();
        return printPage();
    });
}

void PicturePrinter::setUpPage() const
{
    _printer.setPageOrientation(QPageLayout::Landscape);
    _printer.setPageMargins({20, 20, 15, 20}, QPageLayout::Millimeter);
}

bool PicturePrinter::printPage() const
{
    QPainter painter;
    if (!painter.begin(&_printer))
        return false;
    _paint(painter, QRect(0, 0, _printer.width(), _printer.height()));
    return painter.end();
}

} // namespace veyra
