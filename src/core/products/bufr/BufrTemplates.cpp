// Which elements make up the two messages, in the order of their expansion by table D.
#include "core/products/bufr/VeyraToBUFR.h"

namespace veyra {

VeyraToBUFR_BC25::VeyraToBUFR_BC25(const std::string& tableDir) : VeyraToBUFR(tableDir)
{
    create_template({1081, 2017, 25061, 2191, 309052});
    addProcessingActions();
    addActions({
        {1001, &VeyraToBUFR_BC25::bufr_001001_wmoblock},
        {1002, &VeyraToBUFR_BC25::bufr_001002_wmostation},
        {1011, &VeyraToBUFR_BC25::bufr_001011_stationid},
    });
    addLaunchActions();
    addActions({{8002}, {20011}, {20013}, {20012}, {20012}, {20012}, {8002}}); // clouds
    addActions({{22043, &VeyraToBUFR_BC25::bufr_022043_seatemp}});
    addLevelActions();
}

VeyraToBUFR_BC26::VeyraToBUFR_BC26(const std::string& tableDir) : VeyraToBUFR(tableDir)
{
    create_template({1081, 2017, 25061, 2191, 1023, 309053});
    addProcessingActions();
    addActions({
        {1023, &VeyraToBUFR_BC26::bufr_001023_obsnum},
        {1006, &VeyraToBUFR_BC26::bufr_001006_aircraftid},
    });
    addLaunchActions();
    addLevelActions();
}

void VeyraToBUFR::addProcessingActions()
{
    addActions({
        {1081, &VeyraToBUFR::bufr_001081_sernumber},
        {2017, &VeyraToBUFR::bufr_002017_algorithms},
        {25061, &VeyraToBUFR::bufr_025061_softwareid},
        {2191, &VeyraToBUFR::bufr_002191_geocalc},
    });
}

void VeyraToBUFR::addLaunchActions()
{
    addActions({
        {2011, &VeyraToBUFR::bufr_002011_sondetype},
        {2013, &VeyraToBUFR::bufr_002013_solarcorr},
        {2014, &VeyraToBUFR::bufr_002014_tracktech},
        {2003, &VeyraToBUFR::bufr_002003_equiptype},
        {8021, &VeyraToBUFR::bufr_008021_timesig},
        {4001, &VeyraToBUFR::bufr_004001_year},
        {4002, &VeyraToBUFR::bufr_004002_month},
        {4003, &VeyraToBUFR::bufr_004003_day},
        {4004, &VeyraToBUFR::bufr_004004_hour},
        {4005, &VeyraToBUFR::bufr_004005_minute},
        {4006, &VeyraToBUFR::bufr_004006_second},
        {5001, &VeyraToBUFR::bufr_005001_lat},
        {6001, &VeyraToBUFR::bufr_006001_lon},
        {7030}, // height of the station's ground
        {7031}, // height of its barometer
        {7007, &VeyraToBUFR::bufr_007007_relheight},
        {33024}, // quality of its elevation
    });
}

void VeyraToBUFR::addLevelActions()
{
    addActions({
        {31002, &VeyraToBUFR::bufr_031002_nplevels},
        {303054, &VeyraToBUFR::bufr_303054_plevels},
        {31001, &VeyraToBUFR::bufr_031001_nshearlevels},
    });
}

} // namespace veyra
