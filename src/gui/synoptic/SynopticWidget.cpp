#include "gui/synoptic/SynopticWidget.h"

#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/synoptic/GeoMapView.h"
#include "gui/synoptic/SoundingTableModel.h"
#include "gui/synoptic/StationLevels.h"
#include "gui/synoptic/StationModelItem.h"
#include "gui/synoptic/SynopticForm.h"

#include <algorithm>

namespace veyra {

namespace {

constexpr int stationModelSize = 60;
constexpr int toolTipColumns = 40;

/// "2015-08-03T04:05:06" gives 405.
std::optional<int> hourAndMinute(std::string_view launchTime)
{
    const std::string digits = std::string(slice(launchTime, 11, 2)).append(slice(launchTime, 14, 2));
    return digits.size() == 4 && allDigits(digits) ? parseInt(digits) : std::nullopt;
}

StationModel stationModel(const SoundingDB::Level& level, bool showsPressure)
{
    using enum SoundingDB::SOUNDING_FIELD;
    const double speed = level.value(Wspd);
    return {.windSpeed = isMissing(speed) ? speed : speed * knotsPerMetrePerSecond,
            .windDirection = level.value(Wdir),
            .temperature = level.value(Tdry),
            .dewPoint = level.value(Dp),
            .pressureOrHeight = level.value(showsPressure ? Pres : Alt),
            .isPressure = showsPressure};
}

QString toolTipText(const QString& name, const QString& comments)
{
    QStringList lines{name};
    for (const QString& line : comments.split('\n')) {
        int start = 0;
        do {
            lines.append(line.mid(start, toolTipColumns));
            start += toolTipColumns;
        } while (start < line.size());
    }
    return lines.join('\n');
}

} // namespace

SynopticWidget::SynopticWidget(SpatiaLiteDB& geoDB, SoundingDB* soundingDB, QPrinter* printer,
                               QWidget* parent)
    : QWidget(parent), _form(std::make_unique<SynopticForm>(*this, geoDB)), _soundingDB(soundingDB),
      _printer(printer), _tableModel(new SoundingTableModel(this)), _proxyModel(new SoundingProxyModel(this)),
      _stationGroup(new QGraphicsItemGroup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    _stationGroup->setHandlesChildEvents(false);
    _form->map->scene()->addItem(_stationGroup);

    connectControls();
    connectList();
    showSoundings();
    levelChanged();
}

SynopticWidget::~SynopticWidget() = default;

void SynopticWidget::connectControls()
{
    using enum GeoMapView::MOUSE_MODE;
    const SynopticForm& form = *_form;
    GeoMapView* map = form.map;

    const std::pair<QRadioButton*, GeoMapView::MOUSE_MODE> modes[] = {
        {form.modeSelect, MOUSE_SELECT}, {form.modePan, MOUSE_PAN}, {form.modeZoom, MOUSE_ZOOM}};
    for (const auto& entry : modes) {
        connect(entry.first, &QRadioButton::toggled, map, [map, entry](bool checked) {
            if (checked)
                map->setMouseMode(entry.second);
        });
        connect(map, &GeoMapView::mouseMode, entry.first, [entry](GeoMapView::MOUSE_MODE mode) {
            if (mode == entry.second)
                entry.first->setChecked(true);
        });
    }

    const std::pair<QCheckBox*, StationModelItem::MODEL_PART> parts[] = {
        {form.wind, StationModelItem::PART_WIND}, {form.tdry, StationModelItem::PART_TDRY},
        {form.dp, StationModelItem::PART_DP},     {form.presht, StationModelItem::PART_PRESHT},
        {form.time, StationModelItem::PART_TIME},
    };
    for (const auto& [box, part] : parts)
        connect(box, &QCheckBox::toggled, this, [this, bit = part](bool on) { showModelPart(bit, on); });

    connect(form.placeNames, &QCheckBox::toggled, map, &GeoMapView::labels);
    connect(form.grid, &QCheckBox::toggled, map, &GeoMapView::grid);
    connect(form.reset, &QPushButton::clicked, map, &GeoMapView::reset);
    connect(form.levelSelect, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SynopticWidget::levelChanged);
    connect(form.changeDB, &QPushButton::clicked, this, [this] { emit changeSoundingDB(databasePath()); });
}

void SynopticWidget::setSoundingDB(SoundingDB* db)
{
    _soundingDB = db;
    setMapTitle({});
    showSoundings();
    updateStationModel();
}

void SynopticWidget::setMapTitle(const std::string& title)
{
    QStringList lines{QString::fromStdString(title), databasePath()};
    lines.removeAll({});
    _form->map->setTopLeftAnnotation(lines.join('\n'));
}

void SynopticWidget::setChangeDBEnabled(bool enabled)
{
    _form->changeDB->setEnabled(enabled);
}

QString SynopticWidget::databasePath() const
{
    return _soundingDB ? QString::fromStdString(_soundingDB->dbPath()) : QString();
}

void SynopticWidget::readSoundings()
{
    _soundings = _soundingDB ? _soundingDB->getSoundings() : std::vector<SoundingDB::Sounding>();
}

void SynopticWidget::levelChanged()
{
    _stationLevel = &stationLevels[_form->levelSelect->currentIndex()];
    readSoundings();
    updateStationModel();
}

// Draws from `_soundings`, which must be fresh: SQLite gives the id of a deleted sounding to the next one.
void SynopticWidget::updateStationModel(const QString& onlyName)
{
    const auto isDue = [&](const QString& path) {
        return onlyName.isEmpty() || getRelativeFileName(path) == onlyName;
    };
    for (QGraphicsItem* child : _stationGroup->childItems())
        if (isDue(static_cast<StationModelItem*>(child)->fileName()))
            delete child;
    for (const SoundingDB::Sounding& sounding : _soundings)
        if (isDue(QString::fromStdString(sounding.filename)))
            addStationModel(sounding);

    _form->soundingCount->setText(QString("(%1/%2)").arg(_plotted.size()).arg(_soundings.size()));
    _form->map->setTopRightAnnotation(tr(_stationLevel->name));
}

void SynopticWidget::addStationModel(const SoundingDB::Sounding& sounding)
{
    const QString path = QString::fromStdString(sounding.filename);
    const QString name = getRelativeFileName(path);
    if (!_plotted.contains(name))
        return;
    const std::optional<SoundingDB::Location> location = _soundingDB->getLocation(sounding.id);
    if (!location)
        return;

    StationModel model;
    const SoundingDB::Levels levels = _soundingDB->getLevels(sounding.id);
    const auto level = std::ranges::find(levels, _stationLevel->type, &SoundingDB::Level::type);
    if (level != levels.end()) {
        model = stationModel(*level, _stationLevel->showsPressure);
        _levelHasData |=
            std::ranges::any_of(level->values, [](auto value) { return !isMissing(value.second); });
    }
    model.launchTime = hourAndMinute(sounding.launchtime);

    auto* item =
        new StationModelItem(path, {location->longitude, location->latitude}, model, stationModelSize,
                             _modelParts, {_processText, _removeText}, _stationGroup);
    item->setToolTip(plainToolTip(toolTipText(name, QString::fromStdString(sounding.comments))));
    connect(item, &StationModelItem::process, this, &SynopticWidget::processSounding, Qt::QueuedConnection);
    connect(item, &StationModelItem::remove, this, &SynopticWidget::removeStationModel, Qt::QueuedConnection);
}

void SynopticWidget::showModelPart(unsigned long part, bool shown)
{
    _modelParts = shown ? _modelParts | part : _modelParts & ~part;
    for (QGraphicsItem* child : _stationGroup->childItems()) {
        auto* item = static_cast<StationModelItem*>(child);
        if (shown)
            item->showpart(part);
        else
            item->hidepart(part);
    }
}

} // namespace veyra
