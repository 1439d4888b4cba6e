#pragma once

#include "core/skewt/SkewTAdapter.h"

#include <vector>

namespace veyra::skewt {

struct DereRADUPolyline {
    std::vector<Point> points;
    Colour colour;
};

struct DereRADUText {
    enum class AlignType { Left = 0, Right = 1, Centre = 2, Title = 3 };

    std::string text;
    Point at; ///< on the baseline
    AlignType alignment;
    Colour colour;
    double fontSize = 12; ///< pixels
};

struct DereRADUDatum {
    Point at;
    Colour colour;
};

/// The elements of one drawing, in the order in which they are painted.
struct Drawing {
    DereRADUText title{{}, {0.5, 0.96}, DereRADUText::AlignType::Title, Colour::Blue, 18};
    DereRADUText subTitle{{}, {0.5, 0.93}, DereRADUText::AlignType::Title, Colour::Blue, 15};
    std::vector<DereRADUPolyline> polylines;
    std::vector<DereRADUDatum> temperatures;
    std::vector<DereRADUDatum> dewPoints;
    std::vector<DereRADUText> texts;
    std::vector<DereRADUDatum> symbols;
};

/// As SVG and Qt know it: "red", "green", "blue", "grey", else "black".
[[nodiscard]] const char* colorName(Colour colour);

/// The half of a renderer that collects the drawing. Segments that continue each other become one polyline.
class SkewTRecorder : public SkewTAdapter {
public:
    [[nodiscard]] const Drawing& drawing() const { return _drawing; }

    /// The titles stay.
    void init() override;
    void addDp(Point at) override { _drawing.dewPoints.push_back({at, Colour::Blue}); }
    void addTdry(Point at) override { _drawing.temperatures.push_back({at, Colour::Red}); }
    void symbol(Point at, Colour colour) override { _drawing.symbols.push_back({at, colour}); }
    void Text(std::string_view text, Point at, Colour colour) override;
    void line(Point from, Point to, Colour colour) override;
    void title(std::string text) override { _drawing.title.text = std::move(text); }
    void subTitle(std::string text) override { _drawing.subTitle.text = std::move(text); }

private:
    Drawing _drawing;
};

} // namespace veyra::skewt
