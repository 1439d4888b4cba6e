#include "apps/veyraqt/views/QCView.h"

#include "apps/veyraqt/views/DataTable.h"
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"

#include <QTextDocument>

namespace veyra {

namespace {

struct AutoSaveFormat {
    const char* option;
    const char* extension;
};

constexpr AutoSaveFormat autoSaveFormats[] = {
    {"QCAutoSaveFmtJov", ".jov"}, {"QCAutoSaveFmtFrd", ".frd"}, {"QCAutoSaveFmtXjd", ".xjd"},
    {"QCAutoSaveFmtNc", ".nc"},   {"QCAutoSaveFmtCsv", ".csv"}, {"QCAutoSaveFmtBufr", ".bfr"},
};

std::vector<DataColumn> columnsOf(const Profile& profile)
{
    if (profile.nRows() == 0)
        return {};
    std::vector<DataColumn> columns = {
        {columnFormat::time, profile.time},      {columnFormat::pres, profile.pres},
        {columnFormat::tdry, profile.tdry},      {columnFormat::rh, profile.rh},
        {columnFormat::dp, profile.dewPoints()}, {columnFormat::wspd, profile.wspd},
        {columnFormat::wdir, profile.wdir},      {columnFormat::alt, profile.alt},
        {columnFormat::lat, profile.lat},        {columnFormat::lon, profile.lon},
        {columnFormat::dz, profile.dz},
    };
    const DataColumn whenPresent[] = {
        {columnFormat::gpsAlt, profile.gpsAlt}, {{"U", "m/s", 6, 2}, profile.u},
        {{"V", "m/s", 6, 2}, profile.v},        {{"W", "m/s", 6, 2}, profile.w},
        {columnFormat::sats, profile.sats},
    };
    for (const DataColumn& column : whenPresent)
        if (column.hasValues())
            columns.push_back(column);
    return columns;
}

} // namespace

QCView::QCView(DocumentController* doc, QPrinter* printer, QWidget* parent)
    : DataView(tr("QC Data"), tr("There are no quality-controlled data."), doc, printer, parent),
      _table(new DataTable)
{
    setContents(_table);
}

void QCView::update()
{
    const auto version = editor().QCready() ? std::optional(editor().QCversion()) : std::nullopt;
    if (version == _version)
        return;
    _version = version;
    _profile = Profile::fromQC(editor());
    _table->contents().setColumns(columnsOf(_profile));
    setHasContents(_profile.nRows() > 0);
}

bool QCView::save()
{
    if (!requireContents())
        return false;
    const auto target = askSaveTarget(
        tr("Veyra - Save QC Data"), "QCSaveDir", "QC",
        "Dresk (*.xjd);;JOV (*.jov);;NOAA FRD (*.frd);;CSV (*.csv);;netCDF (*.nc);;WMO BUFR (*.bfr)");
    return target && saveProfile(*target, _profile, editor().levels());
}

bool QCView::autoSave()
{
    update();
    if (_profile.nRows() == 0)
        return true;
    bool allWritten = true;
    for (const auto& [option, extension] : autoSaveFormats)
        if (configSet().boolValue(option))
            allWritten &=
                saveProfile({autoSavePath("QC") + extension, extension}, _profile, editor().levels());
    return allWritten;
}

void QCView::fillPrintout(QTextDocument& document) const
{
    document.setPlainText(_table->contents().listing());
}

QString QCView::columnTitles() const
{
    return _table->contents().listingHeader();
}

} // namespace veyra
