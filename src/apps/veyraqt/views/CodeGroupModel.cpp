#include "apps/veyraqt/views/CodeGroupModel.h"

#include "core/wmo/WMO.h"
#include "gui/qtutil/MessageBoxes.h"

#include <algorithm>
#include <utility>

namespace veyra {

namespace {

CodeGroupModel::Cell cellOf(const WMOcodeGroup& group, CodeGroupModel::Place place)
{
    const Highlight highlight = group.special()    ? Highlight::Inserted
                                : group.modified() ? Highlight::Changed
                                                   : Highlight::None;
    return {place, QString::fromStdString(group.text()).trimmed(),
            QString::fromStdString(group.initialText()).trimmed(), highlight};
}

/// The lines that a long group takes in the message's text, which breaks it at blanks: `scratch` is a copy
/// of the message, to lay the group out alone.
QString linesOf(const WMOcodeGroup& group, WMO& scratch)
{
    WMOsection section(WMOsection::nationalNumber);
    section.groups = {group};
    scratch.parts = {{WMOpartType::A, {section}}};
    QStringList lines;
    for (const std::string& line : scratch.textLines())
        lines << QString::fromStdString(line).trimmed();
    return lines.join('\n');
}

} // namespace

std::vector<CodeGroupModel::Row> CodeGroupModel::rowsOf(const WMO& message)
{
    std::vector<Row> rows;
    WMO scratch = message;
    for (int p = 0; p < std::ssize(message.parts); ++p) {
        const WMOpart& part = message.parts[p];
        QString label = tr("Part %1").arg(QChar('A' + static_cast<int>(part.type)));
        for (int s = 0; s < std::ssize(part.sections); ++s) {
            const std::vector<WMOcodeGroup>& groups = part.sections[s].groups;
            for (int g = 0; g < std::ssize(groups); ++g) {
                Cell cell = cellOf(groups[g], {p, s, g});
                const bool sentence = cell.text.size() > longestGroup;
                if (sentence)
                    cell.shownText = linesOf(groups[g], scratch);
                if (!label.isEmpty() || groups[g].newLine() || sentence || rows.back().sentence ||
                    rows.back().cells.size() == groupsPerRow)
                    rows.push_back({std::exchange(label, {}), sentence});
                rows.back().cells.push_back(std::move(cell));
            }
        }
    }
    return rows;
}

void CodeGroupModel::setMessage(const WMO* message)
{
    std::vector<Row> rows = message ? rowsOf(*message) : std::vector<Row>();
    const bool sameLayout = std::ranges::equal(rows, _rows, [](const Row& a, const Row& b) {
        return a.sentence == b.sentence &&
               std::ranges::equal(a.cells, b.cells, {}, &Cell::place, &Cell::place);
    });
    if (sameLayout && !rows.empty()) {
        _rows = std::move(rows);
        emit dataChanged(index(0, 0), index(rowCount() - 1, groupsPerRow - 1));
        return;
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

const CodeGroupModel::Cell* CodeGroupModel::cellAt(const QModelIndex& index) const
{
    if (!hasIndex(index.row(), index.column()))
        return nullptr;
    const Row& row = _rows[index.row()];
    const int column = row.sentence ? 0 : index.column();
    return column < std::ssize(row.cells) ? &row.cells[column] : nullptr;
}

QModelIndex CodeGroupModel::indexOf(const Place& place) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const std::vector<Cell>& cells = _rows[row].cells;
        if (const auto found = std::ranges::find(cells, place, &Cell::place); found != cells.end())
            return index(row, static_cast<int>(found - cells.begin()));
    }
    return {};
}

int CodeGroupModel::count(Highlight highlight) const
{
    std::ptrdiff_t total = 0;
    for (const Row& row : _rows)
        total += std::ranges::count(row.cells, highlight, &Cell::highlight);
    return static_cast<int>(total);
}

int CodeGroupModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

int CodeGroupModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : groupsPerRow;
}

QVariant CodeGroupModel::data(const QModelIndex& index, int role) const
{
    const Cell* cell = cellAt(index);
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell->shownText.isEmpty() ? cell->text : cell->shownText;
    case Qt::EditRole:
        return cell->text;
    case Qt::ToolTipRole:
        return cell->highlight == Highlight::Changed ? plainToolTip(tr("Coded as %1").arg(cell->initialText))
                                                     : QString();
    default:
        return highlightData(cell->highlight, role);
    }
}

bool CodeGroupModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Cell* cell = cellAt(index);
    if (!cell || role != Qt::EditRole)
        return false;
    if (const QString text = value.toString().trimmed(); text != cell->text)
        emit edited(cell->place, text);
    return true;
}

QVariant CodeGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Vertical || role != Qt::DisplayRole || section < 0 || section >= rowCount())
        return {};
    return _rows[section].label;
}

Qt::ItemFlags CodeGroupModel::flags(const QModelIndex& index) const
{
    return cellAt(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

} // namespace veyra
