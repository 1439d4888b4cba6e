#include "apps/batchveyra/BatchSummary.h"

#include "core/util/Files.h"
#include "core/util/Strings.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/Named.h"
#include "gui/qtutil/TextPrinter.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QPushButton>
#include <QTextBrowser>

#include <algorithm>

namespace veyra {

namespace {

using QcINFO = FileTableWidget::FileItem::QcINFO;
using PATHSTATUS = FileTableWidget::FileItem::PATHSTATUS;

struct Verdict {
    std::string text;
    std::string colour;

    [[nodiscard]] std::string html() const { return "<font color=\"" + colour + "\">" + text + "</font>"; }
};

Verdict verdictOf(PATHSTATUS status)
{
    if (status == PATHSTATUS::FileError)
        return {"File Error", "red"};
    if (status == PATHSTATUS::QcError)
        return {"QC Error", "orange"};
    return {"Success", "green"};
}

constexpr PATHSTATUS errorKinds[] = {PATHSTATUS::QcError, PATHSTATUS::FileError};

std::string htmlEntry(int number, const QcINFO& outcome)
{
    std::string html = std::to_string(number) + ". " + escapeMarkup(outcome.path) + "&nbsp;(<b>" +
                       verdictOf(outcome.status).html() + "</b>)";
    if (!outcome.failed())
        return html + "<br><br>";

    html += "<ul style=\"margin: 0px;\">";
    for (const std::string_view line : splitFields(outcome.errMsg, "\n"))
        html += "<li>" + escapeMarkup(line) + "</li>";
    return html + "</ul><br>";
}

std::string csvLine(std::vector<std::string> fields)
{
    for (std::string& field : fields)
        if (field.find_first_of(",\"\r\n") != std::string::npos)
            field = csvQuoted(field);
    return joined(fields, ",") + '\n';
}

std::string csvEntry(int number, const QcINFO& outcome)
{
    std::vector<std::string> fields{std::to_string(number), "file", outcome.path,
                                    verdictOf(outcome.status).text};
    if (outcome.failed())
        for (const std::string_view line : splitFields(outcome.errMsg, "\n"))
            fields.emplace_back(line);
    return csvLine(std::move(fields));
}

} // namespace

BatchSummary::BatchSummary(QWidget* parent)
    : QDialog(parent), _tbSummary(named<QTextBrowser>("_tbSummary")),
      _btnQcErr(named<QPushButton>("_btnQcErr", tr("QC Errors")))
{
    setObjectName("BatchSummaryWidget");
    setWindowTitle(tr("QC Summary"));
    resize(647, 637);

    auto* line = named<QFrame>("line");
    line->setFrameStyle(int{QFrame::HLine} | QFrame::Sunken);
    auto* saveButton = named<QPushButton>("_btnSave", tr("Save"));
    auto* printButton = named<QPushButton>("_btnPrint", tr("Print"));
    auto* closeButton = named<QPushButton>("_btnClose", tr("Close"));

    auto* buttons = named<QHBoxLayout>("horizontalLayout");
    buttons->addStretch();
    buttons->addWidget(_btnQcErr);
    buttons->addSpacing(30);
    buttons->addWidget(saveButton);
    buttons->addWidget(printButton);
    buttons->addSpacing(30);
    buttons->addWidget(closeButton);
    buttons->addStretch();
    auto* column = named<QVBoxLayout>("verticalLayout", this);
    column->addWidget(_tbSummary);
    column->addWidget(line);
    column->addLayout(buttons);

    connect(_btnQcErr, &QPushButton::clicked, this, &BatchSummary::errsOnly);
    connect(saveButton, &QPushButton::clicked, this, &BatchSummary::save);
    connect(printButton, &QPushButton::clicked, this, &BatchSummary::print);
    connect(closeButton, &QPushButton::clicked, this, &BatchSummary::close);
}

void BatchSummary::createHeader(const std::string& setName, const std::string& version,
                                const std::string& dateTime)
{
    _header = {{"Veyra Version", version}, {"Configuration Set", setName}, {"Date/Time", dateTime}};
    _outcomes.clear();
}

void BatchSummary::updateSummary(const QcINFO& outcome)
{
    _outcomes[outcome.path] = outcome;
}

void BatchSummary::createSummary()
{
    if (_header.empty())
        return;
    _tbSummary->setHtml(QString::fromStdString(createHtmlSummary()));
    _csv = createCsvSummary();
}

void BatchSummary::reset()
{
    _header.clear();
    _outcomes.clear();
    _csv.clear();
    _tbSummary->clear();
}

int BatchSummary::count(PATHSTATUS status) const
{
    const auto statusOf = [](const auto& entry) { return entry.second.status; };
    return static_cast<int>(std::ranges::count(_outcomes, status, statusOf));
}

void BatchSummary::errsOnly()
{
    _errorsOnly = !_errorsOnly;
    _btnQcErr->setText(_errorsOnly ? tr("Full List") : tr("QC Errors"));
    createSummary();
}

std::vector<QcINFO> BatchSummary::shownOutcomes() const
{
    std::vector<QcINFO> shown;
    for (const auto& [path, outcome] : _outcomes)
        if (!_errorsOnly || outcome.failed())
            shown.push_back(outcome);
    return shown;
}

std::string BatchSummary::createHtmlSummary() const
{
    std::string html;
    for (const auto& [label, value] : _header)
        html += "<b>" + label + "</b>: " + escapeMarkup(value) + "<br>";
    html += "<b>Total Soundings Processed</b>: " + std::to_string(_outcomes.size());
    for (const PATHSTATUS kind : errorKinds)
        if (const int files = count(kind); files > 0)
            html += "<br><b>Soundings with " + verdictOf(kind).html() + "</b>: " + std::to_string(files);
    html += "<br><br>";

    int number = 0;
    for (const QcINFO& outcome : shownOutcomes())
        html += htmlEntry(++number, outcome);
    return html;
}

std::string BatchSummary::createCsvSummary() const
{
    std::string csv;
    for (const auto& [label, value] : _header)
        csv += csvLine({label, value});
    csv += csvLine({"Total Soundings Processed", std::to_string(_outcomes.size())});
    for (const PATHSTATUS kind : errorKinds)
        if (const int files = count(kind); files > 0)
            csv += csvLine({"Soundings with " + verdictOf(kind).text, std::to_string(files)});

    int number = 0;
    for (const QcINFO& outcome : shownOutcomes())
        csv += csvEntry(++number, outcome);
    return csv;
}

void BatchSummary::save()
{
    const QString title = tr("BatchVeyra - Save QC Summary");
    QString filter = tr("PDF (*.pdf)");
    QString path = QFileDialog::getSaveFileName(this, title, QDir::home().filePath("BatchVeyraSummary"),
                                                filter + ";;" + tr("Comma Separated (*.csv)"), &filter);
    if (path.isEmpty())
        return;

    const bool asPdf = filter.contains(".pdf");
    if (const QString extension = asPdf ? ".pdf" : ".csv"; !path.contains(extension))
        path += extension;
    if (!(asPdf ? pages().savePdf(path) : writeFile(path.toStdString(), _csv)))
        showWarning(this, title, tr("Cannot write the file\n\"%1\"").arg(path));
}

void BatchSummary::print()
{
    pages().print(this, tr("BatchVeyra - Print QC Summary"));
}

TextPrinter BatchSummary::pages()
{
    return {_printer, *_tbSummary->document(), {.title = tr("BatchVeyra QC Summary")}};
}

} // namespace veyra
