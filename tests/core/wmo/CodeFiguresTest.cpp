#include "core/wmo/CodeFigures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veyra::wmo {
namespace {

struct OfOne {
    double value;
    const char* code;
};

struct OfTwo {
    double first, second;
    const char* code;
};

void expectCodes(std::string (*encoder)(double), std::initializer_list<OfOne> cases)
{
    for (const OfOne& c : cases)
        EXPECT_EQ(encoder(c.value), c.code) << c.value;
}

void expectCodes(std::string (*encoder)(double, double), std::initializer_list<OfTwo> cases)
{
    for (const OfTwo& c : cases)
        EXPECT_EQ(encoder(c.first, c.second), c.code) << c.first << ", " << c.second;
}

// clang-format off
TEST(CodeFigures, Pressure)
{
    expectCodes(PPP, {{1013.2, "013"}, {999.5, "000"}, {850, "850"}, {100, "100"}, {99.96, "999"}, {70, "700"},
                      {7.25, "073"}, {0.04, "///"}, {0, "///"}, {-999, "///"}, {1100.1, "///"}, {NAN, "///"}});
    expectCodes(PP, {{1000, "00"}, {999.5, "00"}, {925, "92"}, {100, "10"}, {70, "70"}, {7, "07"}, {1e30, "//"}});
}

TEST(CodeFigures, Temperature)
{
    expectCodes(TTT, {{12.3, "122"}, {-12.3, "123"}, {-12.2, "123"}, {-45.25, "453"}, {9.96, "100"},
                      {-0.04, "001"}, {-0.0, "000"}, {-99.94, "999"}, {99.95, "///"}, {-1e30, "///"},
                      {NAN, "///"}});
}

TEST(CodeFigures, DewPointDepression)
{
    // At 20 °C these humidities are depressions of 0, 3.5, 5.3, 7.0, 10.7 and 58 K over water.
    expectCodes(DD, {{20, 100, "00"}, {20, 104, "00"}, {20, 80.25, "35"}, {20, 71.5, "50"}, {20, 64, "57"},
                     {20, 50, "61"}, {20, 1, "99"}, {20, 0, "99"}, {NAN, 50, "//"}});
}

TEST(CodeFigures, Wind)
{
    // A knot is 1852 m an hour: 28.07 m/s are 54.56 knots, 256.9 m/s 499.37 and 257.2 m/s 499.96.
    expectCodes(ddfff, {{10, 182.5, "18019"}, {10, 182.6, "18519"}, {10, 187.6, "19019"}, {60, 295, "29617"},
                        {10, 357.6, "36019"}, {10, 360, "36019"}, {10, 2.4, "36019"}, {60, 0, "36117"},
                        {28.07, 270, "27055"}, {10, 5, "00519"}, {0.2, 185, "00000"}, {0, 2, "00000"},
                        {256.9, 355, "35999"}, {257.2, 90, "/////"}, {-1, 90, "/////"}, {10, -1, "/////"}, {10, 361, "/////"},
                        {1e30, 90, "/////"}, {NAN, 90, "/////"}, {10, NAN, "/////"}});
}

TEST(CodeFigures, Height)
{
    expectCodes(hhh, {{111, 1000, "111"}, {1457, 850, "457"}, {2999.6, 700, "000"}, {5574, 500, "557"},
                      {16585, 100, "659"}, {-20, 1000, "520"}, {-499.4, 1000, "999"}, {-499.6, 1000, "///"},
                      {100000, 1, "///"}, {1e30, 850, "///"}, {NAN, 850, "///"}});
}

TEST(CodeFigures, MarsdenSquare)
{
    // Miami, Berlin, Sydney and Rio de Janeiro, then the edges of the chart.
    expectCodes(marsden, {{25.43, -80.12, "08150"}, {52.5, 13.4, "21523"}, {-33.9, 151.2, "42831"},
                          {-22.9, -43.2, "37623"}, {19.96, -80.12, "08100"}, {15, -79.96, "04550"},
                          {85, -10, "90250"}, {79.96, 5, "93605"}, {90, 180, "91900"}, {-90, -180, "60500"},
                          {91, 0, "/////"}, {0, NAN, "/////"}});
}

TEST(CodeFigures, Region)
{
    expectCodes(GeoRegion, {{0, 0, "NT"}, {15, -85, "NT"}, {25, -95, "NT"}, {12, -85, "PN"}, {15, -95, "PN"},
                            {5, -75, "PN"}, {9.5, -84, "PN"}, {40, -130, "PN"}, {-30, 150, "PA"}});
}
// clang-format on

} // namespace
} // namespace veyra::wmo
