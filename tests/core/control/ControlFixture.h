#pragma once

#include "core/config/VeyraConfigSet.h"
#include "core/control/EditorControl.h"
#include "support/flight/Formats.h"

#include <gmock/gmock.h>

#include <sstream>

namespace veyra::test {

class ControlFixture : public testing::Test {
protected:
    void load(const std::string& contents)
    {
        std::istringstream in(contents);
        control.getSounding("sonde.txt", &in);
    }

    void process()
    {
        control.qcProcess();
        control.doLevels();
        control.doWMO();
    }

    void process(const std::string& contents)
    {
        load(contents);
        ASSERT_TRUE(control.isValid()) << control.getSndfileErrorMsg();
        process();
    }

    void process(const Flight& flight) { process(printCsv(flight)); }

    static Flight shortDrop() { return drop({.startHeight = 3000}); }
    static Flight shortAscent() { return ascent({.burstHeight = 3000}); }

    Registry registry;
    VeyraConfigSet config{registry};
    EditorControl control{config, "Veyra test"};
};

} // namespace veyra::test
