#include "apps/veyraqt/graph/GraphTraces.h"

namespace veyra {

namespace {

using enum TraceDefinition::Table;
using enum TraceDefinition::Needs;
using enum Trace::TraceStyle;
using enum GraphAdapter::List;
using enum GraphXY::Quantity;
using Limits = TraceDefinition::Limits;

// clang-format off
constexpr TraceDefinition spdDir[] = {
    {Raw,   "Raw Wdir",         "RawWdir",       "red",      Line,              Top,    Wdir},
    {Raw,   "Flagged Raw Wdir", "fRawWdir",      "cyan",     Flagged,           Top,    {}, FlaggedSamples, Limits::Compass},
    {Raw,   "Raw Wspd",         "RawWspd",       "blue",     Line,              Bottom, Wspd},
    {Raw,   "Flagged Raw Wspd", "fRawWspd",      "yellow",   Flagged,           Bottom, {}, FlaggedSamples, Limits::HighestWind},
    {QC,    "QC Wdir",          "QCWdir",        "green",    Line,              Top,    Wdir},
    {QC,    "QC Wspd",          "QCWspd",        "orange",   Line,              Bottom, Wspd},
    {Level, "Levels Wdir",      "LevelsWdir",    "purple",   Line,              Top,    Wdir},
    {Level, "Levels WdirStd",   "LevelsWdirStd", "purple",   StandardLevels,    Top},
    {Level, "Levels WdirSft",   "LevelsWdirSft", "purple",   SignificantLevels, Top},
    {Level, "Levels WdirLyr",   "LevelsWdirLyr", "purple",   SignificantLevels, Top},
    {Level, "Levels Wspd",      "LevelsWspd",    "darkcyan", Line,              Bottom, Wspd},
    {Level, "Levels WspdStd",   "LevelsWspdStd", "darkcyan", StandardLevels,    Bottom},
    {Level, "Levels WspdSft",   "LevelsWspdSft", "darkcyan", SignificantLevels, Bottom},
    {Level, "Levels WspdLyr",   "LevelsWspdLyr", "darkcyan", SignificantLevels, Bottom},
};

constexpr TraceDefinition tdryRH[] = {
    {Raw,   "Raw Tdry",         "RawTdry",       "red",      Line,              Top,    Tdry},
    {Raw,   "Flagged Raw Tdry", "fRawTdry",      "cyan",     Flagged,           Top,    {}, FlaggedSamples},
    {Raw,   "Raw RH",           "RawRH",         "blue",     Line,              Bottom, RH},
    {Raw,   "Flagged Raw RH",   "fRawRH",        "yellow",   Flagged,           Bottom, {}, FlaggedSamples},
    {QC,    "QC Tdry",          "QCTdry",        "green",    Line,              Top,    Tdry},
    {QC,    "QC RH",            "QCRH",          "orange",   Line,              Bottom, RH},
    {Level, "Levels Tdry",      "LevelsTdry",    "purple",   Line,              Top,    Tdry},
    {Level, "Levels TryStd",    "LevelsTdryStd", "purple",   StandardLevels,    Top},
    {Level, "Levels TrySft",    "LevelsTdrySft", "purple",   SignificantLevels, Top},
    {Level, "Levels RH",        "LevelsRH",      "darkcyan", Line,              Bottom, RH},
    {Level, "Levels RHStd",     "LevelsRHStd",   "darkcyan", StandardLevels,    Bottom},
    {Level, "Levels RHSft",     "LevelsRHSft",   "darkcyan", SignificantLevels, Bottom},
};

constexpr TraceDefinition satsDz[] = {
    {Raw, "Sats",              "RawSats", "red",    Satellites, Top,    {}, Nothing, Limits::Satellites},
    {Raw, "GPS dz/dt",         "RawDz",   "blue",   Line,       Bottom, DzDt},
    {QC,  "VVcheck dz/dt",     "QCVVDz",  "green",  Line,       Bottom, DzDt},
    {QC,  "Hydrostatic dz/dt", "QCDz",    "orange", Line,       Bottom, DzDt},
    {QC,  "Vertical wind",     "QCW",     "plum",   Line,       Bottom, DzDt},
};

constexpr TraceDefinition presAlt[] = {
    {Raw, "Raw Pres",         "RawPres",  "red",    Line,    Top,    Pres},
    {Raw, "Flagged Raw Pres", "fRawPres", "cyan",   Flagged, Top,    {}, FlaggedSamples},
    {Raw, "Raw Alt",          "RawAlt",   "blue",   Line,    Bottom, Alt},
    {QC,  "VVcheck Pres",     "QCVVPres", "plum",   Line,    Top,    Pres},
    {QC,  "QC Pres",          "QCPres",   "green",  Line,    Top,    Pres},
    {QC,  "QC alt",           "QCAlt",    "orange", Line,    Bottom, Alt},
};

constexpr TraceDefinition latLon[] = {
    {Raw, "Raw Lon",         "RawLon",  "blue",   Line,    Bottom, Lon},
    {Raw, "Flagged Raw Lon", "fRawLon", "yellow", Flagged, Bottom, {}, FlaggedSamples},
    {Raw, "Raw Lat",         "RawLat",  "red",    Line,    Top,    Lat},
    {Raw, "Flagged Raw Lat", "fRawLat", "cyan",   Flagged, Top,    {}, FlaggedSamples},
    {QC,  "QC Lon",          "QCLon",   "orange", Line,    Bottom, Lon},
    {QC,  "QC Lat",          "QCLat",   "green",  Line,    Top,    Lat},
};

constexpr TraceDefinition humidities[] = {
    {Raw, "RH0 (KORTU Selected)", "RawRH0", "cyan",   Line,    Bottom, {}, RH0},
    {Raw, "RH1",                  "RawRH1", "blue",   Line,    Bottom, RH, RH1},
    {Raw, "RH2",                  "RawRH2", "green",  Line,    Bottom, {}, RH2},
    {Raw, "Flagged RH",           "fRawRH", "yellow", Flagged, Bottom, {}, Flags},
    {Raw, "QC-Used RH",           "RawRH",  "red",    Line,    Bottom, {}, UsedRH},
};

/// In the order of `GraphXY::PlotTypes`.
constexpr PlotDefinition plots[] = {
    {"Wind Speed and Wind Direction ",     "Wind Direction",       "Wind Speed (m/s)",      spdDir},
    {"Temperature and Relative Humidity ", "Temperature (C)",      "Relative Humidity (%)", tdryRH},
    {"Number of satellites and dz/dt ",    "Number of satellites", "dz/dt (m/s)",           satsDz},
    {"Pressure and Altitude ",             "Pressure (mb)",        "Altitude (m)",          presAlt},
    {"Latitude and Longitude ",            "Latitude",             "Longitude",             latLon},
    {"Raw RHs ",                           "",                     "Relative Humidity (%)", humidities},
};

/// In the order of `GraphXY::PlotAxes`.
constexpr AxisDefinition axes[] = {
    {"versus Time",     "Time (s)",      {"RawTime", "QCTime", "LevelsTime"}, {}},
    {"versus Pressure", "Pressure (mb)", {"RawPres", "QCPres", "LevelsPres"}, Pres},
    {"versus Altitude", "Altitude (m)",  {"RawAlt",  "QCAlt",  "LevelsAlt"},  Alt},
    {"versus Latitude", "Latitude",      {"RawLat",  "QCLat",  "LevelsTime"}, Lat},
};
// clang-format on

} // namespace

const PlotDefinition& definitionOf(GraphXY::PlotTypes type)
{
    return plots[static_cast<int>(type)];
}

const AxisDefinition& definitionOf(GraphXY::PlotAxes axis)
{
    return axes[static_cast<int>(axis)];
}

} // namespace veyra
