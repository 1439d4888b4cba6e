#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/VeyraView.h"
#include "gui/qtutil/TextPrinter.h"

#include <QTextDocument>

namespace veyra {

namespace {

struct Listing : QTextDocument {
    explicit Listing(const QString& text) : QTextDocument(text) { setDefaultFont(QFont("monospace", 10)); }
};

} // namespace

bool VeyraView::printDoc(const QTextDocument& document, const QString& title, const QString& subtitle)
{
    return textPrinter(document, title, subtitle).print(this, tr("Veyra Print Document"));
}

void VeyraView::previewDoc(const QTextDocument& document, const QString& title, const QString& subtitle)
{
    textPrinter(document, title, subtitle).preview(this, tr("Veyra - Print Preview %1").arg(title.trimmed()));
}

bool VeyraView::printListing(const QString& text, const QString& title)
{
    return printDoc(Listing(text), title, {});
}

void VeyraView::previewListing(const QString& text, const QString& title)
{
    previewDoc(Listing(text), title, {});
}

bool VeyraView::saveDoc(const QTextDocument& document, const QString& title, const QString& subtitle)
{
    const std::optional<SaveTarget> target =
        askSaveTarget(tr("Veyra - Save %1").arg(title.trimmed()), title.contains("WMO") ? "WmoSaveDir" : "",
                      title.toLower() + ".pdf", "PDF (*.pdf)");
    return target && savePdf(document, title, subtitle, target->path);
}

bool VeyraView::savePdf(const QTextDocument& document, const QString& title, const QString& subtitle,
                        const QString& path)
{
    return reportSave(textPrinter(document, title, subtitle).savePdf(path), path);
}

TextPrinter VeyraView::textPrinter(const QTextDocument& document, const QString& title,
                                   const QString& subtitle) const
{
    return {*_printer,
            document,
            {title, description(), subtitle, QString::fromStdString(DocumentController::credit())}};
}

} // namespace veyra
