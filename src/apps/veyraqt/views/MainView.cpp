#include "apps/veyraqt/views/MainView.h"

#include "apps/veyraqt/views/FormParts.h"
#include "apps/veyraqt/views/MainFields.h"
#include "apps/veyraqt/views/OverrideField.h"
#include "core/config/ConfigSet.h"
#include "core/model/Series.h"
#include "core/readers/SeriesId.h"
#include "gui/qtutil/Named.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace veyra {

namespace {

constexpr int overrideCharacters = 10;
constexpr int metadataRows = 4;
/// Between the rows of a box: the fields' own frames keep them apart, and a window as low as a laptop's
/// screen then holds the whole page.
constexpr int rowSpacing = 2;

struct RhChannel {
    const char* label;
    std::string_view series;
};

constexpr RhChannel rhChannels[] = {
    {"Data system's choice", seriesId::rawRH0},
    {"Channel 1", seriesId::rawRH1},
    {"Channel 2", seriesId::rawRH2},
};

void showValues(const std::vector<ShownValue>& values, const std::vector<QLabel*>& labels)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        labels[i]->setText(values[i].text);
}

} // namespace

MainView::MainView(DocumentController* doc, QPrinter* printer, QWidget* parent)
    : VeyraView(doc, printer, parent)
{
    setObjectName("MainView");
    setSave(false);

    auto* recompute = named<QPushButton>("recompute", tr("Recompute"));
    connect(recompute, &QPushButton::clicked, this, [this] { emit processRequest(false); });

    // The launch values are the tallest box: Recompute goes below the boxes beside them, where it costs
    // no height of its own.
    auto* layout = new QGridLayout(scrollingBody(*this));
    // A box's title keeps it apart from the one above, and the tab's frame from the page's edge.
    layout->setVerticalSpacing(rowSpacing);
    QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(margins.left(), rowSpacing, margins.right(), rowSpacing);
    layout->addWidget(buildLaunchValues(), 0, 0, 3, 1);
    layout->addWidget(buildSurface(), 0, 1);
    layout->addWidget(buildEstimates(), 1, 1);
    layout->addWidget(recompute, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(buildMetadata(), 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // With heating, the sensors take turns and only the data system knows which one is measuring.
    if (editor().numRhChan() > 1 && !editor().rhHeatingOn())
        layout->addWidget(buildRhChannels(), 4, 0, 1, 2, Qt::AlignLeft);
    layout->setRowStretch(5, 1);
}

QWidget* MainView::buildLaunchValues()
{
    auto* box = new QGroupBox(tr("Launch Values"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(rowSpacing);
    grid->setColumnStretch(0, 1);
    grid->addWidget(captionLabel(tr("As read")), 0, 1, Qt::AlignRight);
    grid->addWidget(captionLabel(tr("Ignore")), 0, 2, Qt::AlignCenter);
    grid->addWidget(captionLabel(tr("Override")), 0, 3, Qt::AlignCenter);

    const SndMetaData meta = editor().getSndMetaData(false);
    for (const LaunchField& field : launchFields()) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(field.label), row, 0);
        grid->addWidget(valueLabel(QString("launch") + field.name, field.asRead(meta)), row, 1,
                        Qt::AlignRight);
        grid->addWidget(addSwitch(field.ignoreOption(), {}), row, 2, Qt::AlignCenter);
        grid->addWidget(addOverride(field.overrideOption()), row, 3);
        grid->addWidget(new QLabel(field.unit), row, 4);
    }
    grid->setRowStretch(grid->rowCount(), 1);
    return box;
}

QWidget* MainView::buildSurface()
{
    auto* box = new QGroupBox(tr("Surface and Heights"));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(rowSpacing);
    grid->setColumnStretch(0, 1);
    const auto addOverrideRow = [&](int row, const char* option, const QString& label, const char* unit) {
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(addOverride(option), row, 1);
        grid->addWidget(new QLabel(unit), row, 2);
    };
    addOverrideRow(0, "SfcAltOverride", tr("Surface altitude override"), "m");
    addOverrideRow(1, "SfcPresOverride", tr("Surface pressure override"), "hPa");
    _overrides.back()->setToolTip(tr("Used only when the dropsonde hit the surface"));
    auto* surfaceSwitches = new QHBoxLayout;
    surfaceSwitches->addWidget(addSwitch("DropsondeHitSfc", tr("Dropsonde hit the surface")));
    surfaceSwitches->addSpacing(12);
    surfaceSwitches->addWidget(addSwitch("SfcAltUnknown", tr("Surface altitude unknown")));
    surfaceSwitches->addStretch();
    grid->addLayout(surfaceSwitches, 2, 0, 1, 3);

    // The surface of an ascent is its launch.
    for (QWidget* forDrops : box->findChildren<QWidget*>())
        forDrops->setEnabled(!editor().ascending());
    grid->addWidget(addSwitch("SetHtsMissing", tr("Set heights to missing")), 3, 0, 1, 3);
    return box;
}

QWidget* MainView::buildEstimates()
{
    auto* box = new QGroupBox(tr("Estimates"));
    auto* grid = new QGridLayout(box);
    for (const ShownValue& estimate : estimatesOf(editor())) {
        const int row = static_cast<int>(_estimates.size());
        grid->addWidget(new QLabel(estimate.label), row, 0);
        grid->addWidget(_estimates.emplace_back(valueLabel(estimate.name)), row, 1, Qt::AlignRight);
    }
    return box;
}

QWidget* MainView::buildRhChannels()
{
    auto* box = named<QWidget>("rhChannels");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins({});
    row->addWidget(new QLabel(tr("RH channel:")));
    _rhChannels = new QButtonGroup(this);
    for (int channel = 0; channel < std::ssize(rhChannels); ++channel) {
        auto* button = new QRadioButton(rhChannels[channel].label);
        // A channel that the file does not have holds the launch value at most.
        const Series* humidities = editor().getSeries(rhChannels[channel].series);
        button->setEnabled(humidities && humidities->length() > 1);
        _rhChannels->addButton(button, channel);
        row->addWidget(button);
    }
    connect(_rhChannels, &QButtonGroup::idClicked, this, &MainView::selectRhChannel);
    return box;
}

QWidget* MainView::buildMetadata()
{
    auto* box = new QGroupBox(tr("Sonde"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(rowSpacing);
    for (const ShownValue& item : metadataOf(editor())) {
        const int row = static_cast<int>(_metadata.size()) % metadataRows;
        const int column = static_cast<int>(_metadata.size()) / metadataRows * 2;
        QLabel* value = _metadata.emplace_back(valueLabel(item.name));
        value->setWordWrap(true);
        grid->addWidget(captionLabel(item.label), row, column, Qt::AlignTop);
        grid->addWidget(value, row, column + 1, Qt::AlignTop);
        grid->setColumnStretch(column + 1, 1);
    }
    return box;
}

QCheckBox* MainView::addSwitch(const QString& option, const QString& text)
{
    auto* box = named<QCheckBox>(option, text);
    connect(box, &QCheckBox::clicked, this, [this, box] { storeSwitch(*box); });
    return _switches.emplace_back(box);
}

OverrideField* MainView::addOverride(const QString& option)
{
    auto* field = named<OverrideField>(option);
    fitToCharacters(*field, overrideCharacters);
    connect(field, &OverrideField::valueEdited, this, [this, field] { storeOverride(*field); });
    return _overrides.emplace_back(field);
}

void MainView::update()
{
    for (QCheckBox* box : _switches)
        box->setChecked(configSet().boolValue(optionOf(*box)));
    for (OverrideField* field : _overrides)
        field->setValue(configSet().value(optionOf(*field)));
    if (QAbstractButton* channel = _rhChannels ? _rhChannels->button(editor().RHselection()) : nullptr)
        channel->setChecked(true);
    showValues(estimatesOf(editor()), _estimates);
    showValues(metadataOf(editor()), _metadata);
}

void MainView::storeSwitch(const QCheckBox& box)
{
    configSet().set(optionOf(box), box.isChecked() ? 1 : 0);
    saveConfig();
    emit processRequest(true);
}

void MainView::storeOverride(const OverrideField& field)
{
    if (isMissing(field.value()))
        configSet().remove(optionOf(field));
    else
        configSet().add(optionOf(field), field.value());
    emit processRequest(true);
}

void MainView::selectRhChannel(int channel)
{
    if (channel == editor().RHselection())
        return;
    editor().selectRH(channel);
    // The products record this option as the channel in use.
    configSet().hold("RHchoice", channel);
    emit processRequest(true);
}

bool MainView::print()
{
    return printListing(listing(), tr("Main"));
}

bool MainView::printPreview()
{
    previewListing(listing(), tr("Main"));
    return true;
}

QString MainView::listing() const
{
    const auto isSet = [this](const QString& option) { return configSet().boolValue(option.toStdString()); };
    const auto typed = [this](const QString& option) { return findChild<OverrideField*>(option)->text(); };
    const auto line = [](const QString& label, const QString& text) {
        return label.leftJustified(38) + text + '\n';
    };
    const auto columns = [](const QString& asRead, const QString& ignored, const QString& replacement) {
        return asRead.rightJustified(10) + ignored.rightJustified(9) + replacement.rightJustified(12);
    };

    QString text = line(tr("Launch values"), columns(tr("As read"), tr("Ignore"), tr("Override")));
    const SndMetaData meta = editor().getSndMetaData(false);
    for (const LaunchField& field : launchFields())
        text += line(QString("%1 (%2)").arg(field.label, field.unit),
                     columns(field.asRead(meta), isSet(field.ignoreOption()) ? tr("yes") : QString(),
                             typed(field.overrideOption())));

    text += '\n' + line(tr("Surface altitude override (m)"), typed("SfcAltOverride"));
    text += line(tr("Surface pressure override (hPa)"), typed("SfcPresOverride"));
    for (const QCheckBox* box : _switches)
        if (!box->text().isEmpty())
            text += line(box->text(), box->isChecked() ? tr("yes") : tr("no"));
    if (_rhChannels && _rhChannels->checkedButton())
        text += line(tr("RH channel"), _rhChannels->checkedButton()->text());

    for (const auto& values : {estimatesOf(editor()), metadataOf(editor())}) {
        text += '\n';
        for (const ShownValue& value : values)
            text += line(value.label, value.text);
    }
    return text;
}

} // namespace veyra
