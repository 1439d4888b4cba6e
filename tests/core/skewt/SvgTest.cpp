#include "core/config/XmlLibrary.h"
#include "core/skewt/SkewT.h"
#include "core/skewt/SkewTAdapterSVG.h"
#include "support/Environment.h"

#include <gmock/gmock.h>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include <sstream>

namespace veyra::skewt {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

TEST(Svg, WritesEveryKindOfElementInItsOrder)
{
    const test::GermanLocale german;
    std::ostringstream out;
    SkewTAdapterSVG svg(out, 600, 800, 5);
    svg.addTdry({0.9, 0.9});
    svg.init();
    svg.symbol({0.5, 0.5}, Colour::Green);
    svg.Text("|lleft", {0.12, 0.01}, Colour(9));
    svg.Text("|rright", {0, 1}, Colour::Red);
    svg.Text("|xodd", {0, 1}, Colour::Red);
    svg.Text("|", {}, Colour::Red);
    svg.addDp({0.1543209, 0});
    svg.addTdry({1.25e-8, 0});
    svg.line({0, 0}, {0.5, 0.5}, Colour::Grey);
    svg.line({0.5, 0.5}, {1, 0}, Colour::Grey);
    svg.line({1, 0}, {1, 1}, Colour::Red);
    svg.line({0, 0}, {0, 1}, Colour::Red);
    svg.title("Drop 7");
    svg.draw_finished();

    EXPECT_EQ(out.str(), R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN"  "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<svg )"
                         R"(
  xmlns="http://www.w3.org/2000/svg" version="1.0" width="800" height="600">
<text x="400" y="24" font-size="18" fill="blue" text-anchor="middle" >Drop 7</text>
<text x="400" y="42" font-size="15" fill="blue" text-anchor="middle" ></text>
<path d=
"M 0 600
L 400 300
L 800 600"
stroke="grey" stroke-width="0.5" fill="none" />
<path d=
"M 800 600
L 800 0"
stroke="red" stroke-width="0.5" fill="none" />
<path d=
"M 0 600
L 0 0"
stroke="red" stroke-width="0.5" fill="none" />
<circle cx="1e-05" cy="600" r="2.5" stroke="none" fill="red"/>
<circle cx="123.457" cy="600" r="2.5" stroke="none" fill="blue"/>
<text x="96" y="594" font-size="12" fill="black">left</text>
<text x="0" y="0" font-size="12" fill="red" text-anchor="middle" >right</text>
<text x="0" y="0" font-size="12" fill="red" text-anchor="middle" >odd</text>
<circle cx="400" cy="300" r="2.5" stroke="none" fill="green"/>
</svg>
)");
}

TEST(Svg, CaptionsCannotBreakTheDocument)
{
    std::ostringstream out;
    SkewTAdapterSVG svg(out, 600, 800, 4);
    const SkewT diagram(svg, {}, 20, {"R&D <script>", "José\1\n\xff", "</svg>"});
    EXPECT_THAT(out.str(), HasSubstr(">R&amp;D &lt;script&gt;</text>"));
    EXPECT_THAT(out.str(), HasSubstr(">José  \ufffd</text>"));
    EXPECT_THAT(out.str(), HasSubstr(R"(x="96" y="594" font-size="12" fill="black">&lt;/svg&gt;</text>)"));
}

TEST(Svg, AWholeDiagramWithHostileCaptionsIsWellFormedXml)
{
    const double pres[] = {1000, 850, NAN, 500, 300, 250, 1e300};
    const double tdry[] = {25, 15, 0, -10, INFINITY, -50, 0};
    const double wspd[] = {5.14, 25.72, 3, 1e9, NAN, 600, 10};
    const double wdir[] = {0, 90, 180, 270, 360, 45, 540};
    std::ostringstream out;
    SkewTAdapterSVG svg(out, 700, 1000, 4);
    const SkewT diagram(svg, {pres, tdry, tdry, wspd, wdir}, 20,
                        {"R&D <script>alert(1)</script>", "]]> \"'\x7f\x1b[0m\xc3", "a\0b\r\n</text><svg>"s});

    ASSERT_TRUE(xml::start());
    const auto document = xml::parse(out.str());
    ASSERT_TRUE(document) << out.str();
    const xercesc::DOMElement* root = document->getDocumentElement();
    EXPECT_EQ(xml::cleanText(root->getTagName()), "svg");
    EXPECT_EQ(document->getElementsByTagName(u"script")->getLength(), 0U);
    EXPECT_EQ(document->getElementsByTagName(u"svg")->getLength(), 1U);
    EXPECT_THAT(out.str(), HasSubstr(">R&amp;D &lt;script&gt;alert(1)&lt;/script&gt;</text>"));
}

TEST(Svg, APageWithoutAreaHoldsOnlyFiniteNumbers)
{
    const double values[] = {200};
    std::ostringstream out;
    SkewTAdapterSVG svg(out, 0, 0, 4);
    const SkewT diagram(svg, {.pres = values, .wspd = values, .wdir = values}, 20, {});
    EXPECT_THAT(out.str(), testing::Not(HasSubstr("nan")));
}

} // namespace
} // namespace veyra::skewt
