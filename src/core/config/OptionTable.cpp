#include "core/config/OptionTable.h"

#include <utility>

namespace veyra {

namespace {

constexpr OptionFlags stored{.regGet = true};
constexpr OptionFlags immediate{.regGet = true, .immediateSave = true};
constexpr OptionFlags recorded{.regGet = true, .outputAttribute = true};
constexpr OptionFlags immediateRecorded{.regGet = true, .immediateSave = true, .outputAttribute = true};

constexpr OptionDefinition number(std::string_view name, double value, OptionFlags flags = stored)
{
    return {name, Option::OPTION_TYPE::Numeric, value, {}, flags};
}

constexpr OptionDefinition toggle(std::string_view name, bool on, OptionFlags flags = stored)
{
    return {name, Option::OPTION_TYPE::Bool, on ? 1.0 : 0.0, {}, flags};
}

constexpr OptionDefinition text(std::string_view name, std::string_view value, OptionFlags flags = stored)
{
    return {name, Option::OPTION_TYPE::String, 0, value, flags};
}

// In the names, WL is a wavelength (s), QCDev the largest deviation from the filtered series, and Outlier
// a number of standard deviations.
constexpr OptionDefinition builtIn[] = {
    // What is processed
    number("DoQC", 1, recorded), // see QcMode
    toggle("DoLevels", true),
    toggle("DoWMO", true),
    toggle("descendingNILP", false),

    // Launch values to ignore
    toggle("IgnoreLaunchPres", false, immediateRecorded),
    toggle("IgnoreLaunchTdry", false, immediateRecorded),
    toggle("IgnoreLaunchRH", false, immediateRecorded),
    toggle("IgnoreLaunchWspd", false, immediateRecorded),
    toggle("IgnoreLaunchWdir", false, immediateRecorded),
    toggle("IgnoreLaunchLon", false, immediateRecorded),
    toggle("IgnoreLaunchLat", false, immediateRecorded),
    toggle("IgnoreLaunchAlt", false, immediateRecorded),

    // Sounding processing
    toggle("UseIgnoredLaunch", true, recorded),
    toggle("SfcAltUnknown", false, recorded),
    toggle("SetHtsMissing", false, recorded),
    toggle("DropsondeHitSfc", true, recorded),
    toggle("DiscardBadCrcData", true, recorded),
    toggle("DiscardBadSondeId", false, recorded),
    toggle("ReportObservedPos", true, recorded),
    number("ChuteArea", 676, recorded),     // cm²
    number("DropSondeMass", 400, recorded), // g
    number("PosInterpSpan", 60, recorded),  // s
    number("AltInterpSpan", 60, recorded),  // s
    number("RHchoice", 0, recorded),        // 0 the data system's choice, else sensor 1 or 2

    // Start-up of VeyraQt
    toggle("OpenMaximized", true),
    toggle("AutoFile", true),

    // TEMP message
    text("CallSign", "CALL", immediate),
    text("BSN", "99999", immediate), // block and station number
    number("TempMsgType", 2),        // of an ascent: 0 TEMP, 1 TEMP SHIP, 2 TEMP MOBIL
    toggle("TempAppendNNNN", false),
    toggle("ExcludeAbrHdr", false),

    // Wind QC
    number("WindSmoothWL", 10, recorded),
    toggle("WindDynCor", true, recorded),
    number("WindDynCorWL", 10, recorded),
    number("WindBuddySlope", 1.5, recorded),
    number("WindQCWL", 10, recorded),
    number("WindQCDev", 3, recorded),
    toggle("WindDisableQCFilter", true),
    number("WindOutlier", 5, recorded),
    toggle("WindDisableOutlierCheck", true),
    number("WindSats", 6, recorded), // fewest satellites for a valid wind
    toggle("WindDisableSatsCheck", true),
    number("WindErrorHigh", 1.5, recorded), // m/s, above 10 km and below 100 m
    number("WindErrorLow", 1, recorded),    // m/s, in between
    toggle("WindDisableErrorCheck", true),
    number("WindVVdelta", 2.5, recorded), // m/s between the fall rates
    number("WindVVPresWL", 5, recorded),
    number("WindEquilTime", 10, recorded),
    toggle("WindDisableW", false, recorded),

    // Temperature QC
    number("TdrySmoothWL", 10, recorded),
    number("TdryQCWL", 20, recorded),
    toggle("TdryDynCor", true, recorded),
    number("TdryDynCorWL", 20, recorded),
    number("TdryBuddySlope", 0.5, recorded), // °C/s
    number("TdryQCDev", 0.8, recorded),      // °C
    number("TdryOutlier", 5, recorded),
    toggle("TdryDisableOutlierCheck", true),
    number("TdryOffset", 0, recorded),
    number("TdryEquilTimeOverride", 0, recorded), // s; computed unless above 0

    // Pressure QC
    number("PresSmoothWL", 10, recorded),
    number("PresQCWL", 30, recorded),
    number("PresBuddySlope", 1.5, recorded), // hPa/s
    number("PresQCDev", 1.5, recorded),      // hPa
    number("PresOutlier", 4.5, recorded),
    toggle("PresDisableOutlierCheck", true),
    number("PresOffset", 0, recorded),
    number("PresEquilTimeOverride", 0, recorded), // s; computed unless above 0
    toggle("PresMonoCheck", true, recorded),

    // Humidity QC
    number("RHSmoothWL", 10, recorded),
    number("RHQCWL", 20, recorded),
    number("RHBuddySlope", 3, recorded), // %/s
    number("RHQCDev", 20, recorded),     // %
    number("RHOutlier", 10, recorded),
    toggle("RHDisableOutlierCheck", true),
    number("RHOffset", 0, recorded),
    toggle("RHThreshold", false, recorded),
    number("RHEquilTimeOverride", 0, recorded), // s; computed unless above 0

    // GPS position and altitude QC
    number("GPSPosBuddySlope", 0.001, recorded),
    number("GPSPosQCDev", 20, recorded),
    number("GPSPosQCWL", 30, recorded),
    number("GPSAltBuddySlope", 50, recorded),
    number("GPSAltQCDev", 50, recorded),
    number("GPSAltQCWL", 30, recorded),

    // Dropsonde physics and smoothing
    number("CabinTemp", 25, recorded), // °C
    number("DragCoef", 0.61, recorded),
    toggle("UseTheoryVentRate", false, recorded),
    number("BlendLength", 4, recorded), // s

    // Message levels
    number("TdryLevelDelta", 1),      // °C
    number("RHLevelDelta", 10),       // %
    number("WspdLevelDelta", 10),     // kt
    number("Wspd850LevelDelta", 2.5), // kt, dropsondes below 850 hPa
    number("WdirLevelDelta", 10),     // degrees
    number("TropSmoothWL", 60),       // s

    // Upsonde heading, e-mail and disclaimer
    text("UpsondeAbrHdr", "", immediate),
    text("UpsondeICAO", "", immediate),
    text("TempEmailAddress", "nobody", immediate),
    text("QCDisclaimer", "", immediateRecorded),

    // TEMP DROP heading and transmission
    number("ACtype", 0, immediate),
    number("BaudRateIndex", 2, immediate),
    number("CommPortIndex", 0, immediate),
    text("ACagency", "AF001", immediate),
    text("MissionStorm", "WXWXA", immediate),
    text("MissionId", "TRAIN", immediate),
    number("IcaoIndex", 1, immediate),
    text("AbrHdrOvr", "", immediate),
    text("AtcfId", "", immediate),
    text("OptIcao", "", immediate),

    // BUFR
    number("BufrOrigCenter", 65535, immediate), // WMO Common Code Table C-11; this is "missing"
    toggle("BufrAddAbrHdr", true),
    text("BufrAbrHdr", "IUDA01", immediate),
    text("BufrOrigCenterICAO", "KWBC", immediate),
    toggle("ResampleBufr", true),

    // Where the file dialogs start
    text("DataDir", "C:\\", immediate),
    text("WmoSaveDir", "C:\\", immediate),
    text("QCSaveDir", "C:\\", immediate),
    text("RawSaveDir", "C:\\", immediate),
    text("XYPlotSaveDir", "C:\\", immediate),
    text("SkewTPlotSaveDir", "C:\\", immediate),

    // Automatic saving
    toggle("QCAutoSaveEnable", true, immediate),
    text("QCAutoSaveDir", "C:\\", immediate),
    toggle("QCAutoSaveFmtJov", true, immediate),
    toggle("QCAutoSaveFmtFrd", true, immediate),
    toggle("QCAutoSaveFmtXjd", true, immediate),
    toggle("QCAutoSaveFmtNc", true, immediate),
    toggle("QCAutoSaveFmtCsv", true, immediate),
    toggle("QCAutoSaveFmtBufr", true, immediate),
    toggle("SkewtAutoSaveFmtPng", true, immediate),
    toggle("SkewtAutoSaveFmtJpg", true, immediate),
    toggle("SkewtAutoSaveFmtSvg", true, immediate),
    toggle("WmoAutoSaveFmtTxt", true, immediate),
    toggle("WmoAutoSaveFmtCsv", true, immediate),
    toggle("SumAutoSaveFmtTxt", true, immediate),

    // Fixed directory, diagnostics and kermit
    toggle("FixedSrcEnabled", false, immediate),
    text("FixedSrcDir", "", immediate),
    toggle("QcDiagFile", false),
    toggle("DisableKermit", false, immediate),
    text("KermitPath", "C:\\Program Files (x86)\\Kermit 95 2.1\\K95.exe", immediate),

    // Databases and the open dialog
    text("GeoDBPath", "C:\\ne1to50m.sqlite"),
    text("SoundingDBPath", "C:\\soundings.sqlite"),
    text("SynopticMapTitle", ""),
    text("OpenFileSeleFilter", "All files (*)"),

    // Text and skew-T
    number("TextSizePt", 12),
    text("FontFamily", "Arial"),
    number("PlotPixelsX", 1000),
    number("PlotPixelsY", 700),
    number("NumberSkewTWinds", 20),
    number("SkewTtmin", -40),
    number("SkewTtmax", 40),
    number("SkewTpmin", 100),
    number("SkewTpmax", 1050),

    // Scales of the x-y graph
    toggle("xyGraphPresAuto", true),
    number("xyGraphPresMin", 50),
    number("xyGraphPresMax", 1050),
    toggle("xyGraphAltAuto", true),
    number("xyGraphAltMin", 0),
    number("xyGraphAltMax", 17000),
    toggle("xyGraphTdryAuto", true),
    number("xyGraphTdryMin", -60),
    number("xyGraphTdryMax", 40),
    toggle("xyGraphRHAuto", true),
    number("xyGraphRHMin", 0),
    number("xyGraphRHMax", 100),
    toggle("xyGraphWspdAuto", true),
    number("xyGraphWspdMin", -20),
    number("xyGraphWspdMax", 100),
    toggle("xyGraphWdirAuto", true),
    number("xyGraphWdirMin", 0),
    number("xyGraphWdirMax", 360),
    toggle("xyGraphDzDtAuto", true),
    number("xyGraphDzDtMin", -100),
    number("xyGraphDzDtMax", 100),
    toggle("xyGraphLatAuto", true),
    number("xyGraphLatMin", -90),
    number("xyGraphLatMax", 90),
    toggle("xyGraphLonAuto", true),
    number("xyGraphLonMin", -180),
    number("xyGraphLonMax", 180),

    // Observation number of the 61616 group
    number("ObsNum", 99, {.outputAttribute = true}),

    // Metadata that adds to or overrides the file's
    text("Agency", ""),
    text("PlatformType", ""),
    text("PlatformId", ""),
    text("Project", ""),
    text("Flight", ""),
    text("DatasetDOI", "", recorded),
};

constexpr OptionDefinition batch[] = {
    text("BatchSaveDir", "C:\\", immediate),      toggle("BatchSaveRawCDF", true, immediate),
    toggle("BatchSaveQCCDF", true, immediate),    toggle("BatchSaveRawXJD", true, immediate),
    toggle("BatchSaveQCXJD", true, immediate),    toggle("BatchSaveRawJOV", true, immediate),
    toggle("BatchSaveQCJOV", true, immediate),    toggle("BatchSaveQCFRD", true, immediate),
    toggle("BatchSaveRawCSV", true, immediate),   toggle("BatchSaveQCCSV", true, immediate),
    toggle("BatchSaveQCBUFR", true, immediate),   toggle("BatchSaveWMO", true, immediate),
    toggle("BatchSaveDereRAdu", true, immediate), // the skew-T as SVG
    toggle("BatchSaveSkewTPng", true, immediate), toggle("BatchSaveLevels", true, immediate),
};

/// The options that take whole numbers alone, and no others than these.
constexpr std::pair<std::string_view, WholeNumbers> ranges[] = {
    {"DoQC", {0, 3}},        // see QcMode
    {"RHchoice", {0, 2}},    // the data system's, sensor 1, sensor 2
    {"TempMsgType", {0, 2}}, // TEMP, TEMP SHIP, TEMP MOBIL
    {"IcaoIndex", {0, 6}},   // "OptIcao" and the six offices of the heading
    {"CommPortIndex", {0, commPortChoices - 1}},
    {"BaudRateIndex", {0, baudRateChoices - 1}},
    {"ObsNum", {lowestObsNum, highestObsNum}},
    {"BufrOrigCenter", {0, 65535}}, // two octets of the BUFR message; 65535 is "missing"
    // As the options editor takes them: a picture of no size is none.
    {"PlotPixelsX", {32, 2000}},
    {"PlotPixelsY", {32, 2000}},
    {"NumberSkewTWinds", {0, 500}},
};

} // namespace

std::optional<WholeNumbers> optionRange(std::string_view name)
{
    for (const auto& [option, range] : ranges)
        if (option == name)
            return range;
    for (const auto table : {builtInOptions(), batchOptions()})
        for (const OptionDefinition& option : table)
            if (option.name == name && option.type == Option::OPTION_TYPE::Bool)
                return WholeNumbers{0, 1};
    return std::nullopt;
}

std::span<const OptionDefinition> builtInOptions()
{
    return builtIn;
}

std::span<const OptionDefinition> batchOptions()
{
    return batch;
}

} // namespace veyra
