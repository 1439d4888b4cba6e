#include "core/skewt/SkewTAdapterSVG.h"

#include "core/util/Strings.h"
#include "core/util/XmlText.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace veyra::skewt {

namespace {

constexpr std::string_view prologue =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"  \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
    "<svg \n"
    "  xmlns=\"http://www.w3.org/2000/svg\" version=\"1.0\"";

void putOne(std::string& svg, std::string_view text)
{
    svg += text;
}

/// As by "%g".
void putOne(std::string& svg, double number)
{
    char digits[16];
    svg.append(digits, std::to_chars(digits, std::end(digits), number, std::chars_format::general, 6).ptr);
}

void put(std::string& svg, const auto&... pieces)
{
    (putOne(svg, pieces), ...);
}

/// Titles hold the name and the header texts of the input file, which can be any bytes.
std::string elementText(std::string_view text)
{
    std::string valid = validXmlText(text);
    std::ranges::replace_if(valid, isSpace, ' ');
    return escapeMarkup(valid);
}

} // namespace

void SkewTAdapterSVG::draw_finished()
{
    std::string svg;
    const auto appendAll = [&](const auto& elements) {
        for (const auto& element : elements)
            append(svg, element);
    };
    put(svg, prologue, " width=\"", _width, "\" height=\"", _height, "\">\n");
    append(svg, drawing().title);
    append(svg, drawing().subTitle);
    appendAll(drawing().polylines);
    appendAll(drawing().temperatures);
    appendAll(drawing().dewPoints);
    appendAll(drawing().texts);
    appendAll(drawing().symbols);
    _out << svg << "</svg>\n";
}

void SkewTAdapterSVG::append(std::string& svg, const DereRADUText& text) const
{
    const Point at = toPixels(text.at);
    // The format centres right-aligned texts too.
    const bool centred = text.alignment != DereRADUText::AlignType::Left;
    put(svg, "<text x=\"", at.x, "\" y=\"", at.y, "\" font-size=\"", text.fontSize, "\" fill=\"",
        colorName(text.colour), centred ? R"(" text-anchor="middle" >)" : "\">", elementText(text.text),
        "</text>\n");
}

void SkewTAdapterSVG::append(std::string& svg, const DereRADUPolyline& polyline) const
{
    const char* command = "<path d=\n\"M ";
    for (const Point point : polyline.points) {
        const Point at = toPixels(point);
        put(svg, command, at.x, " ", at.y);
        command = "\nL ";
    }
    put(svg, "\"\nstroke=\"", colorName(polyline.colour), "\" stroke-width=\"0.5\" fill=\"none\" />\n");
}

void SkewTAdapterSVG::append(std::string& svg, const DereRADUDatum& datum) const
{
    const Point at = toPixels(datum.at);
    put(svg, "<circle cx=\"", at.x, "\" cy=\"", at.y, "\" r=\"", _symbolSize / 2, R"(" stroke="none" fill=")",
        colorName(datum.colour), "\"/>\n");
}

} // namespace veyra::skewt
