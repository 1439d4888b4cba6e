#include "gui/configui/VeyraQcConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace veyra {

namespace {

using namespace rule;

/// Each has two columns: its fields and their units.
enum Quantity { Pressure, Temperature, RH, GpsPosition, GpsAltitude, Winds };

constexpr Caption quantityNames[] = {
    {"_advQC_labelPressure", "Pressure"}, {"_advQC_labelTemp", "Temperature"}, {"_advQC_labelRH", "RH"},
    {"_advQC_labelGPS", "GPS Lat/Lon"},   {"_advQC_labelGPS_2", "GPS Alt"},    {"_advQC_labelWinds", "Winds"},
};

constexpr Caption rowNames[] = {
    {"_advQC_WindEquilTime", "Dropsonde Wind Equilibration Time"},         // 1
    {"_advQC_EquilTimeOverride", "Dropsonde Equilibration Time Override"}, // 2
    {"_advQC_DynamicCorrection", "Dynamic Correction"},                    // 3
    {"_advQC_DynamicCorrectionWL", "Dynamic Correction Wavelength"},       // 4
    {"_advQC_RHThresholding", "Thresholding"},                             // 5
    {"_advQC_OutlierCheck", "Outlier Check"},                              // 6
    {"_advQC_OutlierCheckDisable", "Disable Outlier Check"},               // 7
    {"_advQC_Offset", "Offset to Add"},                                    // 8
    {"_advQC_BuddyCheckSlope", "Buddy Check Slope"},                       // 9
    {"_advQC_FilterWL", "QC Filter Wavelength"},                           // 10
    {"_advQC_FilterDevLimit", "QC Filter Deviation Limit"},                // 11
    {"_advQC_DisableFilter", "Disable QC Filter"},                         // 12
    {"_advQC_SmoothingWL", "Final Smoothing Wavelength"},                  // 13
    {"_advQC_DisableSatelliteCheck", "Disable Satellite Check"},           // 14
    {"_advQC_SatsLimit", "Number of Satellites Limit"},                    // 15
    {"_advQC_DisableErrorCheck", "Disable Wind Error Check"},              // 16
    {"_advQC_ErrorLimitHigh", "Wind Error Limit (>10km; <100m)"},          // 17
    {"_advQC_ErrorLimitLow", "Wind Error Limit (<10km & >100m)"},          // 18
    {"_advQC_PresMonoCheck", "Pressure Monotonic Check"},                  // 19
    {"_advQC_VVPresSmoothingWL", "Vertical Velocity Pres Smoothing WL"},   // 20
    {"_advQC_VVDiffLimit", "Vertical Velocity Difference Limit"},          // 21
    {"_advQC_WindDisableW", "Disable Vertical Wind Calculation"},          // 22
};

struct Cell {
    int row;
    Quantity quantity;
    OptionField field;
    Caption unit;
};

// clang-format off
constexpr Cell cells[] = {
    {1, Winds, {"WindEquilTime", "_windDropEqTime", number(0.1, 100, "winds dropsonde equilibration time"),
        "Sets the equilibration time for dropsonde winds."}, {"_advQC_labelWinds1", "(s)"}},
    {2, Pressure, {"PresEquilTimeOverride", "_presEqOverride",
        numberOrNone(100, "pressure dropsonde equilibration time override"),
        "Override the automatic pressure equilibration time"}, {"_advQC_labelPressure7", "(s)"}},
    {2, Temperature, {"TdryEquilTimeOverride", "_tdryEqOverride",
        numberOrNone(100, "temperature dropsonde equilibration time override"),
        "Override the automatic temperature equilibration time"}, {"_advQC_labelTemp8", "(s)"}},
    {2, RH, {"RHEquilTimeOverride", "_rhEqOverride",
        numberOrNone(100, "RH dropsonde equilibration time override"),
        "Override the automatic RH equilibration time"}, {"_advQC_labelRH7", "(s)"}},
    {3, Temperature, {"TdryDynCor", "_tdryDynCor", onOff,
        "Enable the  temperature dynamic correction."}},
    {3, Winds, {"WindDynCor", "_windDynCor", onOff,
        "Enable the  winds dynamic correction."}},
    {4, Temperature, {"TdryDynCorWL", "_tdryDynCorWL",
        number(0.1, 30, "temperature dynamic correction wavelength"),
        "Sets the wavelength of the spline derivative calculation for the temperature dynamic correction."},
        {"_advQC_labelTemp1", "(s)"}},
    {4, Winds, {"WindDynCorWL", "_windDynCorWL", number(0.1, 100, "winds dynamic correction wavelength"),
        "Sets the wavelength of the spline derivative calculation for the winds dynamic correction."},
        {"_advQC_labelWinds2", "(s)"}},
    {5, RH, {"RHThreshold", "_rhThreshold", onOff,
        "Enable raw RH thresholding: -5<RH<0 are set to 0, 100<RH<110 are set to 100."}},
    {6, Pressure, {"PresOutlier", "_presOutlier", number(0.1, 20, "pressure outlier check"),
        "Threshold for the pressure outlier check, # of standard deviations"},
        {"_advQC_labelPressure1", "std. dev."}},
    {6, Temperature, {"TdryOutlier", "_tdryOutlier", number(0.1, 20, "temperature outlier check"),
        "Threshold for the temperature outlier check, # of standard deviations."},
        {"_advQC_labelTemp2", "std. dev."}},
    {6, RH, {"RHOutlier", "_rhOutlier", number(0.1, 100, "RH outlier check"),
        "Threshold for the RH outlier check, # of standard deviations."}, {"_advQC_labelRH1", "std. dev."}},
    {6, Winds, {"WindOutlier", "_windOutlier", number(0.1, 100, "winds outlier check"),
        "Threshold for the winds outlier check, # of standard deviations."},
        {"_advQC_labelWinds3", "std. dev."}},
    {7, Pressure, {"PresDisableOutlierCheck", "_presDisableOutlier", onOff,
        "Disable the pressure outlier check"}},
    {7, Temperature, {"TdryDisableOutlierCheck", "_tdryDisableOutlier", onOff,
        "Disable the temperature  outlier check"}},
    {7, RH, {"RHDisableOutlierCheck", "_rhDisableOutlier", onOff,
        "Disable the RH outlier check"}},
    {7, Winds, {"WindDisableOutlierCheck", "_windDisableOutlier", onOff,
        "Disable the winds outlier check"}},
    {8, Pressure, {"PresOffset", "_presOffset", number(-20, 20, "pressure offset to add"),
        "Add this offset to the pressure"}, {"_advQC_labelPressure2", "(mb)"}},
    {8, Temperature, {"TdryOffset", "_tdryOffset", number(-100, 100, "temperature offset to add"),
        "Add this offset to the temperature"}, {"_advQC_labelTemp3", "(degC)"}},
    {8, RH, {"RHOffset", "_rhOffset", number(-100, 100, "RH offset to add"),
        "Add this offset to the RH"}, {"_advQC_labelRH2", "(%)"}},
    {9, Pressure, {"PresBuddySlope", "_presBuddySlope", number(0.1, 10, "pressure buddy check slope"),
        "Not to exceed slope for neighboring pressure points"}, {"_advQC_labelPressure3", "(mb/s)"}},
    {9, Temperature, {"TdryBuddySlope", "_tdryBuddySlope", number(0.1, 5, "temperature buddy check slope"),
        "Not to exceed slope for neighboring temperature points"}, {"_advQC_labelTemp4", "(degC/s)"}},
    {9, RH, {"RHBuddySlope", "_rhBuddySlope", number(0.1, 50, "RH buddy check slope"),
        "Not to exceed slope for neighboring RH points"}, {"_advQC_labelRH3", "(%/s)"}},
    {9, GpsPosition, {"GPSPosBuddySlope", "_gpsPosBuddySlope", anyNumber,
        "Not to exceed slope for neighboring wind points"}, {"_advQC_labelGps1", "(deg/s)"}},
    {9, GpsAltitude, {"GPSAltBuddySlope", "_gpsAltBuddySlope", anyNumber,
        "Not to exceed slope for neighboring wind points"}, {"_advQC_labelGps4", "(m/s)"}},
    {9, Winds, {"WindBuddySlope", "_windBuddySlope", number(0.1, 20, "winds buddy check slope"),
        "Not to exceed slope for neighboring wind points"}, {"_advQC_labelWinds4", "(m/s^2)"}},
    {10, Pressure, {"PresQCWL", "_presQCWL", number(1, 600, "pressure QC filter wavelength"),
        "Smoothing wavelength for the pressure QC filter check"}, {"_advQC_labelPressure4", "(s)"}},
    {10, Temperature, {"TdryQCWL", "_tdryQCWL", number(1, 600, "temperature QC filter wavelength"),
        "Smoothing wavelength for the temperature QC filter check"}, {"_advQC_labelTemp5", "(s)"}},
    {10, RH, {"RHQCWL", "_rhQCWL", number(1, 600, "RH QC filter wavelength"),
        "Smoothing wavelength for the RH QC filter check"}, {"_advQC_labelRH4", "(s)"}},
    {10, GpsPosition, {"GPSPosQCWL", "_gpsPosQCWL", anyNumber,
        "Smoothing wavelength for the winds QC filter check"}, {"_advQC_labelGps2", "(s)"}},
    {10, GpsAltitude, {"GPSAltQCWL", "_gpsAltQCWL", anyNumber,
        "Smoothing wavelength for the winds QC filter check"}, {"_advQC_labelGps5", "(s)"}},
    {10, Winds, {"WindQCWL", "_windQCWL", number(2, 120, "winds QC filter wavelength"),
        "Smoothing wavelength for the winds QC filter check"}, {"_advQC_labelWinds5", "(s)"}},
    {11, Pressure, {"PresQCDev", "_presQCdev", number(0.1, 20, "pressure QC filter deviation limit"),
        "Deviation limit for the pressure QC filter check"}, {"_advQC_labelPressure5", "(mb)"}},
    {11, Temperature, {"TdryQCDev", "_tdryQCdev", number(0.1, 5, "temperature QC filter deviation limit"),
        "Deviation limit for the temperature QC filter check"}, {"_advQC_labelTemp6", "(degC)"}},
    {11, RH, {"RHQCDev", "_rhQCdev", number(0.1, 100, "RH QC filter deviation limit"),
        "Deviation limit for the RH QC filter check"}, {"_advQC_labelRH5", "(%)"}},
    {11, GpsPosition, {"GPSPosQCDev", "_gpsPosQCdev", anyNumber,
        "Deviation limit for the winds QC filter check"}, {"_advQC_labelGps3", "(deg)"}},
    {11, GpsAltitude, {"GPSAltQCDev", "_gpsAltQCdev", anyNumber,
        "Deviation limit for the winds QC filter check"}, {"_advQC_labelGps6", "(m)"}},
    {11, Winds, {"WindQCDev", "_windQCdev", number(0.1, 20, "winds QC filter deviation limit"),
        "Deviation limit for the winds QC filter check"}, {"_advQC_labelWinds6", "(m/s)"}},
    {12, Winds, {"WindDisableQCFilter", "_windDisableFilter", onOff,
        "Disable the winds QC filter check"}},
    {13, Pressure, {"PresSmoothWL", "_presSmoothWL", number(1, 600, "pressure final QC smoothing wavelength"),
        "Final pressure smoothing wavelength"}, {"_advQC_labelPressure6", "(s)"}},
    {13, Temperature, {"TdrySmoothWL", "_tdrySmoothWL",
        number(1, 600, "temperature final QC smoothing wavelength"),
        "Final temperature smoothing wavelength"}, {"_advQC_labelTemp7", "(s)"}},
    {13, RH, {"RHSmoothWL", "_rhSmoothWL", number(1, 600, "RH final QC smoothing wavelength"),
        "Final RH smoothing wavelength"}, {"_advQC_labelRH6", "(s)"}},
    {13, Winds, {"WindSmoothWL", "_windSmoothWL", number(1, 600, "winds final QC smoothing wavelength"),
        "Final winds smoothing wavelength"}, {"_advQC_labelWinds7", "(s)"}},
    {14, Winds, {"WindDisableSatsCheck", "_windDisableSats", onOff,
        "Disable the winds number of satellites check"}},
    {15, Winds, {"WindSats", "_windSatsLimit", integer(0, 24, "winds number of satellites limit"),
        "Minimum required GPS satellites"}},
    {16, Winds, {"WindDisableErrorCheck", "_windDisableError", onOff,
        "Disable the winds error check"}},
    {17, Winds, {"WindErrorHigh", "_windErrorLimitHigh", number(0, 10, "winds wind error limit (above 10km)"),
        "Maximum allowable wind error above 10km or below 100m altitude"}, {"_advQC_labelWinds10", "(m/s)"}},
    {18, Winds, {"WindErrorLow", "_windErrorLimitLow", number(0, 10, "winds wind error limit (below 10km)"),
        "Maximum allowable wind error below 10km and above 100m altitude"}, {"_advQC_labelWinds11", "(m/s)"}},
    {19, Pressure, {"PresMonoCheck", "_presMono", onOff,
        "Enable the pressure monotonic series check."}},
    {20, Winds, {"WindVVPresWL", "_windVVPresWL",
        number(0.1, 100, "winds vertical velocity pressure smoothing wavelength"),
        "Smoothing wavelength for the pressure derived fall rate used in the dropsonde GPS winds check"},
        {"_advQC_labelWinds8", "(s)"}},
    {21, Winds, {"WindVVdelta", "_windVVdelta", number(0, 100, "winds vertical velocity difference limit"),
        "Maximum difference between the GPS, theoretical, and pressure fall rates in the dropsonde GPS winds check"},
        {"_advQC_labelWinds9", "(m/s)"}},
    {22, Winds, {"WindDisableW", "_windDisableW", onOff,
        "Disable the vertical winds calculation"}},
};
// clang-format on

/// The rows of limits that vanish while their check is disabled.
constexpr std::pair<const char*, int> dependentRows[] = {
    {"WindDisableSatsCheck", 15},
    {"WindDisableErrorCheck", 17},
    {"WindDisableErrorCheck", 18},
};

constexpr int nameColumn = 2 * std::size(quantityNames);
constexpr int fieldWidth = 70;
constexpr int fieldLength = 10;

void hideRowWhileChecked(QGridLayout& grid, int row, QCheckBox& box)
{
    for (int column = 0; column <= nameColumn; ++column)
        if (QLayoutItem* item = grid.itemAtPosition(row, column))
            QObject::connect(&box, &QCheckBox::toggled, item->widget(), &QWidget::setHidden);
}

} // namespace

VeyraQcConfig::VeyraQcConfig(QWidget* parent, VeyraConfigSet& set)
    : VeyraAdvConfig(parent, set, "_qcParametersTab", "_qcParam_topLabel")
{
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    grid->setColumnStretch(nameColumn, 1);
    setContents(grid);

    for (int quantity = 0; const Caption& name : quantityNames)
        grid->addWidget(label(name), 0, 2 * quantity++, 1, 2);
    for (int row = 1; const Caption& name : rowNames)
        grid->addWidget(label(name), row++, nameColumn);
    for (Cell cell : cells) {
        cell.field.maxLength = cell.field.rule.emptyIsZero ? 0 : fieldLength;
        QWidget* field = bind(cell.field, Qt::AlignRight);
        field->setFixedWidth(fieldWidth);
        grid->addWidget(field, cell.row, 2 * cell.quantity);
        if (*cell.unit.text)
            grid->addWidget(label(cell.unit), cell.row, 2 * cell.quantity + 1);
    }
    for (const auto& [option, row] : dependentRows)
        hideRowWhileChecked(*grid, row, boxOf(option));

    updateFormFromConfig();
}

} // namespace veyra
