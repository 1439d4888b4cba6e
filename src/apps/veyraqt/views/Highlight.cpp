#include "apps/veyraqt/views/Highlight.h"

#include <QColor>
#include <QFont>

#include <algorithm>

namespace veyra {

namespace {

struct Style {
    Highlight highlight;
    const char* meaning;
    QRgb background;
    QRgb text;
    bool struckOut;
};

// clang-format off
constexpr Style styles[] = {
    {Highlight::Launch,        "Launch value",    0xe6dcf5, 0x000000, false},
    {Highlight::Telemetry,     "Telemetry error", 0xffdca8, 0x000000, false},
    {Highlight::Equilibration, "Equilibration",   0xcfe5fa, 0x000000, false},
    {Highlight::FailedCheck,   "Failed a check",  0xf9c0c0, 0x000000, false},
    {Highlight::AfterEnd,      "After the end",   0xe8e8e8, 0x707070, false},
    {Highlight::Ignored,       "Ignore",          0xfff099, 0x000000, true},
    {Highlight::Kept,          "Keep",            0xbfe8c0, 0x000000, false},
    {Highlight::Excluded,      "Excluded",        0xfff099, 0x000000, true},
    {Highlight::Changed,       "Changed",         0xfff099, 0x000000, false},
    {Highlight::Inserted,      "Inserted",        0xbfe8c0, 0x000000, false},
};
// clang-format on

const Style* styleOf(Highlight highlight)
{
    const Style* style = std::ranges::find(styles, highlight, &Style::highlight);
    return style == std::end(styles) ? nullptr : style;
}

} // namespace

QVariant highlightData(Highlight highlight, int role)
{
    const Style* style = styleOf(highlight);
    if (style && role == Qt::BackgroundRole)
        return QColor(style->background);
    if (style && role == Qt::ForegroundRole)
        return QColor(style->text);
    if (style && role == Qt::FontRole && style->struckOut) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    return {};
}

QString legendEntry(Highlight highlight)
{
    const Style* style = styleOf(highlight);
    if (!style)
        return {};
    return QString(R"(<span style="background-color:%1">&nbsp;&nbsp;&nbsp;&nbsp;</span>&nbsp;%2)")
        .arg(QColor(style->background).name(), QString(style->meaning).replace(' ', "&nbsp;"));
}

} // namespace veyra
