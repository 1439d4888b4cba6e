#include "apps/veyraqt/views/QCView.h"

#include "apps/veyraqt/views/DataTable.h"
#include "apps/veyraqt/views/FileSaver.h"
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"

#include <QTextDocument>

namespace veyra {

namespace {

struct AutoSaveFormat {
    const char* option;
    ProductFormat format;
};

constexpr AutoSaveFormat autoSaveFormats[] = {
    {"QCAutoSaveFmtJov", ProductFormat::JOV},   {"QCAutoSaveFmtFrd", ProductFormat::FRD},
    {"QCAutoSaveFmtXjd", ProductFormat::Dresk}, {"QCAutoSaveFmtNc", ProductFormat::Netcdf},
    {"QCAutoSaveFmtCsv", ProductFormat::Csv},   {"QCAutoSaveFmtBufr", ProductFormat::Bufr},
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
    if (!target)
        return false;
    const auto format = FileSaver::formatOf(target->extension);
    if (const auto empty = format ? whyProductIsEmpty(editor(), _profile, *format) : std::nullopt) {
        reportLeftOut(withExtension(target->path, target->extension), *empty);
        return false;
    }
    return saveProfile(*target, _profile, editor().levels());
}

bool QCView::autoSave()
{
    update();
    if (_profile.nRows() == 0)
        return true;
    bool allWritten = true;
    for (const auto& [option, format] : autoSaveFormats) {
        if (!configSet().boolValue(option))
            continue;
        const QString extension = QString::fromStdString(std::string(extensionOf(format)));
        const QString path = autoSavePath("QC") + extension;
        // Such as the tables of a TEMP message, which has only its levels to give.
        if (const auto empty = whyProductIsEmpty(editor(), _profile, format))
            reportLeftOut(path, *empty);
        else
            allWritten &= saveProfile({path, extension}, _profile, editor().levels());
    }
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
