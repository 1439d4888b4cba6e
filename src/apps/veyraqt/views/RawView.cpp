#include "apps/veyraqt/views/RawView.h"

#include "apps/veyraqt/views/FileSaver.h"
#include "apps/veyraqt/views/RawTable.h"
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/control/Profile.h"
#include "core/qc/Overrides.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <set>

namespace veyra {

namespace {

constexpr std::string_view endOfDropOption = "LastDataTimeOverride";

} // namespace

RawView::RawView(DocumentController* doc, QPrinter* printer, QWidget* parent)
    : DataView(tr("Raw Data"), tr("There are no raw data."), doc, printer, parent), _table(new DataTable)
{
    _markButtons = {
        addButton("ignore", tr("Ignore"), tr("Leave the selected samples out of quality control"),
                  [this] { markSelection(Value::Ignore, true); }),
        addButton("keep", tr("Keep"), tr("Protect the selected samples from the checks"),
                  [this] { markSelection(Value::Keep, true); }),
        addButton("clearMarks", tr("Clear Marks"), tr("Remove Ignore and Keep from the selected samples"),
                  [this] { markSelection(Value::Ignore | Value::Keep, false); }),
    };
    addButtonGap();
    _setEnd = addButton("setEnd", tr("Set End of Drop"), tr("Use no record after the selected one"),
                        [this] { setEndOfDrop(selectedTime()); });
    _clearEnd = addButton("clearEnd", tr("Clear End of Drop"), tr("Use the records to the last one"),
                          [this] { setEndOfDrop(std::nullopt); });

    _table->horizontalHeader()->setStretchLastSection(true);
    setContents(_table);
    setLegend({Highlight::Launch, Highlight::Equilibration, Highlight::Telemetry, Highlight::FailedCheck,
               Highlight::Ignored, Highlight::Kept, Highlight::AfterEnd});
    connect(_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RawView::showState);
}

void RawView::update()
{
    // Every run of quality control sets the flags anew, also one that only follows a change of options. And
    // the Main page may have chosen another humidity channel, to which the marks go from then on.
    const std::array version{editor().rawVersion(), editor().QCversion(), editor().RHselection()};
    if (_version != version)
        refill();
    _version = version;
    showState();
}

void RawView::refill()
{
    RawTable table = RawTable::of(editor());
    _markedSeries = std::move(table.markedSeries);
    _table->contents().setColumns(std::move(table.columns));
    setHasContents(_table->contents().rowCount() > 0);
}

void RawView::showState()
{
    const bool markable = markableSelected();
    for (QPushButton* button : _markButtons)
        button->setEnabled(markable);

    const std::optional<double> end = endOfDropTime(configSet());
    _setEnd->setEnabled(selectedTime().has_value());
    _clearEnd->setEnabled(end.has_value());
    setStatus(end ? tr("End of drop set to %1 s").arg(*end, 0, 'f', 2)
                  : tr("Data end at %1 s").arg(editor().MaxLastDataTime(), 0, 'f', 2));
}

bool RawView::markableSelected() const
{
    for (const QItemSelectionRange& range : _table->selectionModel()->selection())
        for (int column = range.left(); column <= range.right(); ++column)
            if (!_markedSeries[column].empty())
                return true;
    return false;
}

std::optional<double> RawView::selectedTime() const
{
    const QItemSelection selection = _table->selectionModel()->selection();
    if (selection.empty())
        return std::nullopt;
    const int row = selection.front().top();
    const bool oneRecord = std::ranges::all_of(selection, [row](const QItemSelectionRange& range) {
        return range.top() == row && range.bottom() == row;
    });
    const double time = _table->contents().columns().front().values[row];
    return oneRecord && time > 0 ? std::optional(time) : std::nullopt;
}

void RawView::markSelection(Value::AttributeType marks, bool set)
{
    const std::vector<DataColumn>& columns = _table->contents().columns();
    std::set<std::pair<std::string_view, double>> samples;
    for (const auto [row, column] : _table->selectedCells())
        for (const std::string_view series : _markedSeries[column])
            if (!isMissing(columns[column].values[row]))
                samples.emplace(series, columns.front().values[row]);

    int refused = 0;
    for (const auto& [series, time] : samples)
        if (!editor().setDataAtt(series, time, marks, set))
            ++refused;

    if (refused < std::ssize(samples)) {
        refill();
        emit processRequest(true);
    }
    if (refused > 0)
        displayErrorMessage(tr("%1 of %2 samples could not be marked: they were taken before the sensor had "
                               "reached ambient equilibration.")
                                .arg(refused)
                                .arg(samples.size()),
                            false);
}

void RawView::setEndOfDrop(std::optional<double> time)
{
    if (time)
        configSet().add(endOfDropOption, *time, {.outputAttribute = true});
    else
        configSet().remove(endOfDropOption);
    showState();
    emit processRequest(true);
}

bool RawView::save()
{
    if (!requireContents())
        return false;
    const auto target = askSaveTarget(tr("Veyra - Save Raw Data"), "RawSaveDir", "Raw",
                                      "Dresk (*.xjd);;JOV (*.jov);;CSV (*.csv);;netCDF (*.nc)");
    if (!target)
        return false;
    const Profile raw = Profile::fromRaw(editor());
    if (const auto empty = whyRawProductIsEmpty(editor(), raw)) {
        reportLeftOut(withExtension(target->path, target->extension), *empty);
        return false;
    }
    return saveProfile(*target, raw, nullptr);
}

void RawView::fillPrintout(QTextDocument& document) const
{
    document.setPlainText(_table->contents().listing() + tr("\n\n* flagged"));
}

QString RawView::columnTitles() const
{
    return _table->contents().listingHeader();
}

} // namespace veyra
