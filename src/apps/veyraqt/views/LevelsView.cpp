#include "apps/veyraqt/views/LevelsView.h"

#include "apps/veyraqt/views/DataTable.h"
#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/MessageEdits.h"
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/levels/Levels.h"
#include "core/util/Numbers.h"
#include "db/LevelsDB.h"
#include "db/SoundingDB.h"

#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace veyra {

namespace {

struct FieldColumn {
    LevelFieldId field;
    ColumnFormat format;
    const char* csvTitle;
};

/// In the table they follow the column of the type.
// clang-format off
constexpr FieldColumn fieldColumns[] = {
    {LevelFieldId::Time,      columnFormat::time,     "Time (s)"},
    {LevelFieldId::Pres,      columnFormat::pres,     "Pressure (mb)"},
    {LevelFieldId::Tdry,      columnFormat::tdry,     "Temperature (deg C)"},
    {LevelFieldId::RH,        columnFormat::rh,       "RH (%)"},
    {LevelFieldId::Wspd,      columnFormat::wspd,     "Speed (m/s)"},
    {LevelFieldId::Wdir,      columnFormat::wdir,     "Direction (deg)"},
    {LevelFieldId::Alt,       columnFormat::alt,      "Altitude (m)"},
    {LevelFieldId::Latitude,  columnFormat::lat,      "Latitude (deg)"},
    {LevelFieldId::Longitude, columnFormat::lon,      "Longitude (deg)"},
    {LevelFieldId::PresTop,   {"Top",    "mb", 7, 2}, "Layer Top (mb)"},
    {LevelFieldId::PresBot,   {"Bottom", "mb", 7, 2}, "Layer Bottom (mb)"},
};
// clang-format on

Highlight highlightIf(bool excluded)
{
    return excluded ? Highlight::Excluded : Highlight::None;
}

std::vector<DataColumn> columnsOf(const Levels& levels)
{
    std::vector<DataColumn> columns{{{.title = "Type", .width = 26}}};
    for (const Level& level : levels.levels) {
        columns.front().texts << QString::fromStdString(level.LTname());
        columns.front().highlights.push_back(highlightIf(level.tag()));
    }
    for (const FieldColumn& source : fieldColumns) {
        DataColumn column{source.format};
        for (const Level& level : levels.levels) {
            const LevelField* field = level.getField(source.field);
            column.values.push_back(field ? field->value() : missingValue);
            column.highlights.push_back(highlightIf(level.tag() || (field && field->tag())));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

/// Null in the columns of the type and of the pressure, which identifies a level, and in an empty cell.
LevelField* excludableField(Level& level, int column)
{
    if (column == 0 || fieldColumns[column - 1].field == LevelFieldId::Pres)
        return nullptr;
    return level.getField(fieldColumns[column - 1].field);
}

std::string csvOf(const Levels& levels)
{
    std::string csv = "Type";
    for (const FieldColumn& column : fieldColumns)
        csv.append(",").append(column.csvTitle);
    csv += '\n';

    for (const Level& level : levels.levels) {
        if (level.tag())
            continue;
        csv += level.LTname();
        for (const FieldColumn& column : fieldColumns) {
            const double value = level.getFieldData(column.field).value_or(missingValue);
            csv.append(",").append(isMissing(value) ? "" : formatFixed(value, column.format.decimals));
        }
        csv += '\n';
    }
    return csv;
}

} // namespace

LevelsView::LevelsView(std::string path, SoundingDB* db, DocumentController* doc, QPrinter* printer,
                       QWidget* parent)
    : DataView(tr("Levels"), tr("There are no message levels."), doc, printer, parent),
      _path(std::move(path)), _db(db), _table(new DataTable)
{
    addCommand("excludeLevel", tr("Exclude Level"), tr("Leave the selected levels out of the message"),
               Scope::Level, true);
    addCommand("includeLevel", tr("Include Level"), tr("Report the selected levels again"), Scope::Level,
               false);
    addButtonGap();
    addCommand("excludeValue", tr("Exclude Value"),
               tr("Leave the selected values, other than pressures, out of the message"), Scope::Value, true);
    addCommand("includeValue", tr("Include Value"), tr("Report the selected values again"), Scope::Value,
               false);

    setContents(_table);
    setLegend({Highlight::Excluded});
    connect(_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LevelsView::enableCommands);
    enableCommands();
}

void LevelsView::addCommand(const QString& name, const QString& text, const QString& toolTip, Scope scope,
                            bool exclude)
{
    const auto run = [this, scope, exclude] {
        const auto changes = changesFor(scope, exclude);
        if (changes.empty() || !mayCodeMessageAgain())
            return;
        for (const auto& change : changes) {
            change();
            _exclusionsChanged = true;
        }
        refill();
    };
    _commands.push_back({addButton(name, text, toolTip, run), scope, exclude});
}

bool LevelsView::mayCodeMessageAgain()
{
    // Nothing can edit the message while this page is shown, so one answer lasts until the page is left.
    _editsGivenUp =
        _editsGivenUp ||
        mayDiscardEdits(this, getDoc()->messageEdits().count(),
                        tr("Changing the levels codes the message again when you leave this page"));
    return _editsGivenUp;
}

void LevelsView::setSoundingDB(SoundingDB* db)
{
    _db = db;
}

void LevelsView::update()
{
    const auto version = editor().levels() ? std::optional(editor().levelsVersion()) : std::nullopt;
    if (version != _version) {
        _version = version;
        _exclusionsChanged = false;
        refill();
    }
}

void LevelsView::leavingView()
{
    _editsGivenUp = false;
    if (!std::exchange(_exclusionsChanged, false))
        return;
    store();
    emit levelsChanged();
    // Or the files would go on holding what the user has just excluded.
    if (configSet().boolValue("QCAutoSaveEnable")) {
        autoSave();
        autoSaveWMO();
    }
}

Levels* LevelsView::shownLevels() const
{
    return _version == editor().levelsVersion() ? editor().levels() : nullptr;
}

std::vector<std::function<void()>> LevelsView::changesFor(Scope scope, bool exclude) const
{
    std::vector<std::function<void()>> changes;
    Levels* const levels = shownLevels();
    if (!levels)
        return changes;
    for (const auto [row, column] : _table->selectedCells()) {
        Level& level = levels->levels.at(row);
        LevelField* const field = excludableField(level, column);
        if (scope == Scope::Level && level.tag() != exclude)
            changes.emplace_back([&level, exclude] { level.tag(exclude); });
        else if (scope == Scope::Value && field && field->tag() != exclude)
            changes.emplace_back([field, exclude] { field->setTag(exclude); });
    }
    return changes;
}

void LevelsView::refill()
{
    const Levels* levels = shownLevels();
    const bool present = levels && !levels->levels.empty();
    _table->contents().setColumns(present ? columnsOf(*levels) : std::vector<DataColumn>());
    setHasContents(present);
    setStatus(present ? tr("Recompute includes everything again") : QString());
    enableCommands();
}

void LevelsView::enableCommands()
{
    for (const Command& command : _commands)
        command.button->setEnabled(!changesFor(command.scope, command.exclude).empty());
}

void LevelsView::store()
{
    // When the sounding itself could not be entered, the window has said so.
    if (!_db || !editor().levels() || _db->id(_path) == SoundingDB::noId)
        return;
    if (!LevelsDB::addLevels(*editor().levels(), *_db, _path))
        emit errorMessage(
            tr("Unable to store the levels of \"%1\" in the database.\n").arg(QString::fromStdString(_path)) +
                QString::fromStdString(whyNotStored(*_db)),
            false, tr("Sounding Database Error"));
}

bool LevelsView::save()
{
    if (!requireContents())
        return false;
    const auto target = askSaveTarget(tr("Veyra - Save Levels"), "WmoSaveDir", "Levels.csv", "CSV (*.csv)");
    return target && saveCsv(target->path);
}

bool LevelsView::autoSave()
{
    return !editor().levels() || !configSet().boolValue("WmoAutoSaveFmtCsv") ||
           saveCsv(autoSavePath("Levels.csv"));
}

bool LevelsView::saveCsv(const QString& path)
{
    return editor().levels() && reportSave(saveBytes(path.toStdString(), csvOf(*editor().levels())));
}

void LevelsView::fillPrintout(QTextDocument& document) const
{
    document.setPlainText(_table->contents().listing() + tr("\n\n* excluded from the message"));
}

QString LevelsView::columnTitles() const
{
    return _table->contents().listingHeader();
}

} // namespace veyra
