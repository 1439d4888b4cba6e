#include "core/skewt/SkewTRecorder.h"

namespace veyra::skewt {

const char* colorName(Colour colour)
{
    constexpr const char* names[] = {"black", "red", "green", "blue", "grey"};
    const auto code = static_cast<std::size_t>(colour);
    return names[code < std::size(names) ? code : 0];
}

void SkewTRecorder::init()
{
    _drawing = {.title = std::move(_drawing.title), .subTitle = std::move(_drawing.subTitle)};
}

void SkewTRecorder::Text(std::string_view text, Point at, Colour colour)
{
    using enum DereRADUText::AlignType;
    if (text.empty() || text == "|")
        return;
    auto alignment = Centre;
    if (text.starts_with('|')) {
        alignment = text[1] == 'l' ? Left : text[1] == 'r' ? Right : Centre;
        text.remove_prefix(2);
    }
    _drawing.texts.push_back({std::string(text), at, alignment, colour});
}

void SkewTRecorder::line(Point from, Point to, Colour colour)
{
    auto& polylines = _drawing.polylines;
    if (polylines.empty() || polylines.back().points.back() != from || polylines.back().colour != colour)
        polylines.push_back({{from}, colour});
    polylines.back().points.push_back(to);
}

} // namespace veyra::skewt
