#pragma once

#include "core/control/ControlFixture.h"
#include "core/control/Profile.h"
#include "core/products/Product.h"
#include "support/Environment.h"
#include "support/TempDir.h"

#include <cmath>

namespace veyra::test {

/// A drop whose metadata and three rows are few enough to work out its products by hand.
class ProductFixture : public ControlFixture {
protected:
    static constexpr double none = missingValue;

    void SetUp() override
    {
        process("FileFormat,CSV\nYear,2008\nMonth,2\nDay,29\nHour,23\nMinute,59\nSecond,58\n"
                "Pressure,300.04\nTemperature,-30\nRH,100\nSpeed,20\nDirection,270\n"
                "Latitude,10.99999\nLongitude,-105.25\nAltitude,9612.4\nAscending,false\n"
                "Comments,eye\nDataType,Test\nPlatformType,G-IV\nPlatformId,N49\nProject,P\nFlight,F1\n"
                "SondeId,123\nSondeModel,RD41\nOperator,Ann\nEquipmentType,8\nTrackingType,08\n"
                "Fields,Time,Pressure,Temperature,RH\nData,0,301,-30,50\nData,1,302,-30,50\n");
    }

    std::string text(ProductFormat format)
    {
        std::ostringstream out;
        EXPECT_EQ(writeProduct(format, "product", out, {profile, control}).error, "");
        return out.str();
    }

    ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "86400"};
    TempDir dir;
    Profile profile{.time = {-1, 1.996, none},
                    .pres = {300.04, 1000, NAN},
                    .tdry = {-30, 20, INFINITY},
                    .rh = {100, 50, none},
                    .wspd = {20, 5, none},
                    .wdir = {270, 36.87, none},
                    .u = {20, -3, none},
                    .v = {0, -4, none},
                    .w = {none, 0.5, none},
                    .lat = {10.99999, -11.5, none},
                    .lon = {-105.25, 179.123456, none},
                    .alt = {9612.4, 110.26, none},
                    .gpsAlt = {none, 112, none},
                    .dz = {none, -11.04, none},
                    .sats = {none, 9, none},
                    .firstDataIsPrelaunch = true};
};

} // namespace veyra::test
