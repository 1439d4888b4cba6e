#include "apps/veyraqt/views/SummaryView.h"

#include "core/control/EditorControl.h"
#include "gui/qtutil/Named.h"

#include <QTextBrowser>

namespace veyra {

namespace {

constexpr auto styleSheetOfText =
    "h4 {margin-top: 12px; margin-bottom: 2px} ul {margin-top: 0; margin-bottom: 0}";

} // namespace

SummaryView::SummaryView(DocumentController* doc, QPrinter* printer, QWidget* parent)
    : DataView(tr("Summary"), tr("There is no processing summary."), doc, printer, parent),
      _browser(named<QTextBrowser>("summary"))
{
    _browser->document()->setDefaultStyleSheet(styleSheetOfText);
    _browser->document()->setDocumentMargin(12);
    setContents(_browser);
}

void SummaryView::update()
{
    // The summary has no version: the window and other pages add to it between runs.
    std::string html = editor().summaryHtml();
    if (html == _html)
        return;
    _html = std::move(html);
    _browser->setHtml(QString::fromStdString(_html));
    setHasContents(!_html.empty());
}

bool SummaryView::save()
{
    return saveTextOrPdf("", "Summary", [this](const QString& path) { return saveSummaryTextFile(path); });
}

void SummaryView::fillPrintout(QTextDocument& document) const
{
    document.setDefaultStyleSheet(styleSheetOfText);
    document.setHtml(QString::fromStdString(editor().summaryHtml()));
}

} // namespace veyra
